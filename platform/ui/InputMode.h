#pragma once

class QWidget;

namespace platform {

// The Japanese input method's mode for a text box, set whenever the box receives the focus.
enum class InputMode {
    NoControl,             // the input method stays in whatever mode it is in
    HalfWidthAlphanumeric, // typing goes straight in, no conversion
    HalfWidthKatakana,
    Hiragana,
    FullWidthAlphanumeric,
};

// Gives `edit` the nearest Qt input-method hints for `mode` and, on a system whose input method
// has conversion modes a program may set (Windows), sets that mode each time `edit` gets the focus.
void setInputMode(QWidget* edit, InputMode mode);

namespace detail {
// The system part of setInputMode(); does nothing where the system has no such modes.
void installSystemInputMode(QWidget* edit, InputMode mode);
} // namespace detail

} // namespace platform
