#pragma once

#include <QString>

namespace userdb {

// A mail part sent as "format=flowed" (RFC 3676: Apple Mail, Thunderbird and most phones send
// plain text so) as the lines its writer typed. Such a mailer breaks a long line where it likes,
// even inside a word when the text has no blanks, and marks the break with a blank at the end
// of the line: the lines so marked are joined again, each with the next line of the same
// quoting depth, the blank dropped too when `deleteSpace` (the part's "delsp=yes"). The
// space-stuffing of lines is undone; quoted lines keep their ">" marks; the signature line
// "-- " is never joined. Lines come out ended by "\n".
QString unflowedText(const QString& text, bool deleteSpace);

} // namespace userdb
