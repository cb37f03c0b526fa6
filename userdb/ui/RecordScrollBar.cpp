#include "RecordScrollBar.h"

#include <QKeyEvent>

namespace userdb {

RecordScrollBar::RecordScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void RecordScrollBar::keyPressEvent(QKeyEvent* event) {
    // QAbstractSlider::keyPressEvent() treats a horizontal bar's Up and Page Up like a vertical
    // slider's, raising the value, so Down and Page Down would go back a record while Right goes
    // forward. Forward is Right, Down and Page Down alike, as a user reads a list; the keys are
    // mapped here, since setInvertedControls() would swap Left and Right and the mouse wheel too.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_Left:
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
