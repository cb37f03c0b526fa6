#pragma once

#include <QRect>
#include <QString>
#include <QStringView>

class QWidget;

namespace platform {

// The windows are designed in twips, 15 of them to a logical pixel; every place and size is
// converted here, once, at the edge to Qt.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QRect toPixels() const {
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
    }
};

void placeInTwips(QWidget* control, Twips at);

// "Text1(3)": the object name of a control of a control array, so that tests and tools find each
// element by the name the design gives it.
QString indexedName(QStringView name, int index);

// A fixed-size top-level window with a title bar, a system menu, minimize and close, but no
// maximize button, as the designed forms are.
Qt::WindowFlags fixedWindowFlags();

} // namespace platform
