#pragma once

#include <QString>

namespace platform {

enum class Buttons { Ok, YesNo, RetryCancel };
enum class Icon { Critical, Question, Exclamation, Information };
enum class Answer { Ok, Yes, No, Retry, Cancel, Extra };

// A modal question to the user. Line breaks in `text` are CR (or CR LF), as the programs'
// fixed texts are written; the implementation shows them as line breaks. Returns only when the
// user has pressed one of the buttons of `buttons`.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual Answer show(const QString& text, Buttons buttons, Icon icon) = 0;
    // The same with one button more after those of `buttons`, captioned `extraButton` (with its
    // access key as "&G"); pressing it answers Extra. A box that cannot offer it shows the others.
    virtual Answer showWithExtra(const QString& text, Buttons buttons, Icon icon,
                                 const QString& extraButton) {
        (void)extraButton;
        return show(text, buttons, icon);
    }
};

} // namespace platform
