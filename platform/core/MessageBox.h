#pragma once

#include <QString>

namespace platform {

enum class Buttons { Ok, YesNo, RetryCancel };
enum class Icon { Critical, Question, Exclamation, Information };
enum class Answer { Ok, Yes, No, Retry, Cancel };

// A modal question to the user. Line breaks in `text` are CR (or CR LF), as the programs'
// fixed texts are written; the implementation shows them as line breaks. Returns only when the
// user has pressed one of the buttons of `buttons`.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual Answer show(const QString& text, Buttons buttons, Icon icon) = 0;
};

} // namespace platform
