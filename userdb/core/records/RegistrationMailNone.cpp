#include "records/RegistrationMail.h"

#include "records/JapaneseText.h"

namespace userdb {

// Without a MIME library (a Windows build that has no GMime) a mail is read as the text it is:
// the form of a plain 7-bit or 8-bit message is still found, one in base64 is not.
std::vector<RegistrationSource> readMailMessages(QByteArrayView bytes, const QString& fileName, bool,
                                                 const ReadingProgress&) {
    return {sourceOfText(fileName, decodeJapaneseText(bytes).text)};
}

std::vector<RegistrationSource> readMailFile(QFile& file, const QString& fileName, bool mailbox,
                                             const ReadingProgress& progress) {
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {{fileName, {}, {}, QStringLiteral("読み込めません（%1）。").arg(file.errorString()), {}, {}}};
    }
    return readMailMessages(bytes, fileName, mailbox, progress);
}

} // namespace userdb
