#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace docwizard {

namespace {
QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // The page, with three written lines.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xFA, 0xF7, 0xEC));
    p.drawRect(QRectF(5, 3, 19, 26));
    p.setPen(QPen(QColor(0x50, 0x70, 0xA0), 1.5));
    for (const double y : {10.0, 15.0, 20.0}) {
        p.drawLine(QPointF(8, y), QPointF(y < 20 ? 20 : 14, y));
    }

    // The quill, from the upper right down to its nib on the last line.
    QPainterPath feather;
    feather.moveTo(15, 25);
    feather.cubicTo(18, 16, 24, 7, 30, 2);
    feather.cubicTo(29, 10, 23, 19, 15, 25);
    p.setPen(QPen(QColor(0x6A, 0x3D, 0x1E), 1));
    p.setBrush(QColor(0xC8, 0x8A, 0x3C));
    p.drawPath(feather);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.4));
    p.drawLine(QPointF(15, 25), QPointF(13.5, 28));
    return pixmap;
}
} // namespace

QIcon quilletIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addPixmap(drawIcon(size));
    }
    return icon;
}

} // namespace docwizard
