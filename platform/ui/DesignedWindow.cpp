/*
 * Turns the measures, names and window style of the designed forms into Qt's.
 */
#include "DesignedWindow.h"

#include <QWidget>

namespace platform {

void placeInTwips(QWidget* control, Twips at) {
    control->setGeometry(at.toPixels());
}

QString indexedName(QStringView name, int index) {
    return name.toString() + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

Qt::WindowFlags fixedWindowFlags() {
    // Qt::CustomizeWindowHint drops the default title bar hints, so the buttons wanted must be
    // named.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace platform
