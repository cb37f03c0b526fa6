#include "records/RegistrationMail.h"

#include "records/JapaneseText.h"

namespace userdb {

// Without a MIME library (a Windows build that has no GMime) a mail is read as the text it is:
// the form of a plain 7-bit or 8-bit message is still found, one in base64 is not.
std::vector<RegistrationSource> readMailMessages(QByteArrayView bytes, const QString& fileName, bool,
                                                 const ReadingProgress&) {
    return {sourceOfText(fileName, decodeJapaneseText(bytes).text)};
}

} // namespace userdb
