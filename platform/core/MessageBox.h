#pragma once

#include <QString>

#include <optional>

class QObject;

namespace platform {

enum class Buttons { Ok, YesNo, RetryCancel };
enum class Icon { Critical, Question, Exclamation, Information };
enum class Answer { Ok, Yes, No, Retry, Cancel, Extra };

// What a box may say beside its text, buttons and icon.
struct BoxOptions {
    // The button that Enter presses; unset, the first (OK, Yes, Retry). A question whose Yes
    // cannot be undone names No, so that Enter pressed out of habit changes nothing.
    std::optional<Answer> defaultAnswer;
    // The window the box belongs to and is centred on; null, the program's window.
    const QObject* window = nullptr;
    // One button more after those of `buttons`, of the caller's own (with its access key, as
    // "&G"); pressing it answers Extra. Empty, none.
    QString extraButton = QString();
};

// A modal question to the user. Line breaks in `text` are CR (or CR LF), as the programs'
// fixed texts are written; the implementation shows them as line breaks. Returns only when the
// user has pressed one of the buttons of `buttons`.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual Answer show(const QString& text, Buttons buttons, Icon icon) = 0;
    // The same with options; an implementation that has no use for them need not override it.
    virtual Answer showWith(const QString& text, Buttons buttons, Icon icon, const BoxOptions& options) {
        (void)options;
        return show(text, buttons, icon);
    }
};

// The message box of one window: every box asked through it belongs to `window` (unless it names
// a window of its own), so that a window hands it to the procedures it runs and their boxes
// open on it.
class WindowMessageBox final : public MessageBox {
public:
    WindowMessageBox(MessageBox& boxes, const QObject* window) : m_boxes(boxes), m_window(window) {}
    Answer show(const QString& text, Buttons buttons, Icon icon) override {
        return showWith(text, buttons, icon, {});
    }
    Answer showWith(const QString& text, Buttons buttons, Icon icon, const BoxOptions& options) override {
        BoxOptions own = options;
        if (own.window == nullptr) {
            own.window = m_window;
        }
        return m_boxes.showWith(text, buttons, icon, own);
    }

private:
    MessageBox& m_boxes;
    const QObject* m_window;
};

} // namespace platform
