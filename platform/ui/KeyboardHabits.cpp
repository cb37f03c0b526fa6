/*
 * Adds keyboard behaviour to buttons and multi-line boxes through one event filter that they
 * share. The filter is a child of the area and is attached to the controls found at the time of
 * the call, so the call must come after they are made.
 */
#include "KeyboardHabits.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace platform {

namespace {

class KeyboardHabits final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* button = qobject_cast<QPushButton*>(watched);
            // Enter on the keypad carries KeypadModifier, so that one is masked out, while
            // Ctrl+Enter is not taken. A key held down clicks once, as its repeats are skipped.
            if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !key->isAutoRepeat()) {
                button->click();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus by mouse is left out, so a click just places the cursor.
            if (auto* box = qobject_cast<QPlainTextEdit*>(watched);
                box && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
                box->selectAll();
            }
        }
        return false;
    }
};

} // namespace

void installKeyboardHabits(QWidget* area) {
    auto* habits = new KeyboardHabits(area);
    for (QPushButton* button : area->findChildren<QPushButton*>()) {
        button->installEventFilter(habits);
    }
    for (QPlainTextEdit* box : area->findChildren<QPlainTextEdit*>()) {
        box->installEventFilter(habits);
    }
}

} // namespace platform
