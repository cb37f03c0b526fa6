#include "InputMode.h"

#include <QWidget>

namespace platform {

void setInputMode(QWidget* edit, InputMode mode) {
    // Qt's hints know Latin, digits and free text only: nothing asks for kana or for full-width
    // letters, so those modes leave the input method free and the system part does the rest.
    switch (mode) {
    case InputMode::NoControl:
    case InputMode::HalfWidthKatakana:
    case InputMode::Hiragana:
        break;
    case InputMode::HalfWidthAlphanumeric:
        edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
        break;
    case InputMode::FullWidthAlphanumeric:
        edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhPreferNumbers);
        break;
    }
    detail::installSystemInputMode(edit, mode);
}

} // namespace platform
