/*
 * Switches the Windows input method to a text box's mode each time the box gets the focus.
 * installSystemInputMode() hangs an event filter on the box, and on FocusIn the filter changes the
 * input context of the window that holds it. For NoControl no filter is made, so the input method
 * is left alone.
 */
#include "InputMode.h"

#include <QEvent>
#include <QWidget>

#include <windows.h>

#include <imm.h>

namespace platform::detail {

namespace {

// Sets the input method's open status and conversion mode of the window when `edit` gets the
// focus, as the text boxes of Japanese Windows programs do.
class ImeModeOnFocus final : public QObject {
public:
    ImeModeOnFocus(QWidget* edit, InputMode mode) : QObject(edit), m_mode(mode) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            apply(static_cast<QWidget*>(watched));
        }
        // The event is passed on, as the box itself still has to handle getting the focus.
        return false;
    }

private:
    void apply(QWidget* edit) const {
        // The context is taken from the top-level window, as a Qt child widget normally has no
        // native window of its own.
        const HWND window = reinterpret_cast<HWND>(edit->window()->winId());
        const HIMC context = ImmGetContext(window);
        if (!context) {
            return; // no input method for this window
        }
        DWORD conversion = 0;
        DWORD sentence = 0;
        ImmGetConversionStatus(context, &conversion, &sentence);
        // Just these three bits are replaced; the other conversion flags and the sentence mode go
        // back as read. From full-width katakana, Hiragana clears all three and sets NATIVE and
        // FULLSHAPE again, which drops KATAKANA.
        conversion &= ~DWORD(IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE);
        switch (m_mode) {
        case InputMode::NoControl:
            break;
        case InputMode::HalfWidthAlphanumeric:
            ImmSetOpenStatus(context, FALSE);
            break;
        case InputMode::HalfWidthKatakana:
            ImmSetOpenStatus(context, TRUE);
            ImmSetConversionStatus(context, conversion | IME_CMODE_NATIVE | IME_CMODE_KATAKANA, sentence);
            break;
        case InputMode::Hiragana:
            ImmSetOpenStatus(context, TRUE);
            ImmSetConversionStatus(context, conversion | IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, sentence);
            break;
        case InputMode::FullWidthAlphanumeric:
            ImmSetOpenStatus(context, TRUE);
            ImmSetConversionStatus(context, conversion | IME_CMODE_FULLSHAPE, sentence);
            break;
        }
        // A context that was got must be released, so the cases above leave by break, not by
        // return.
        ImmReleaseContext(window, context);
    }

    InputMode m_mode;
};

} // namespace

void installSystemInputMode(QWidget* edit, InputMode mode) {
    if (mode != InputMode::NoControl) {
        new ImeModeOnFocus(edit, mode); // owned by `edit`
    }
}

} // namespace platform::detail
