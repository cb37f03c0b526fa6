#include "RecordScrollBar.h"

#include <QKeyEvent>

namespace userdb {

RecordScrollBar::RecordScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void RecordScrollBar::keyPressEvent(QKeyEvent* event) {
    // QAbstractSlider::keyPressEvent() moves a horizontal bar forward with Right and, as on a
    // vertical slider, Up and Page Up raise the value while Down and Page Down lower it. The
    // designed window has Right going back and Down forward, so the keys are mapped here;
    // setInvertedControls() would give the same keys but turn the mouse wheel round as well.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

} // namespace userdb
