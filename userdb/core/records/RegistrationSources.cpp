#include "records/RegistrationSources.h"

#include "records/JapaneseText.h"
#include "records/RegistrationMail.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace userdb {

namespace {

bool isMailbox(QByteArrayView bytes) {
    return bytes.startsWith("From ");
}

// A message begins with header fields up to the first blank line, and among them one that every
// mail has; a filled-in form begins with "★" and has none.
bool isMessage(QByteArrayView bytes) {
    static const QRegularExpression field(QStringLiteral("^[!-9;-~]+:"));
    static const QRegularExpression known(
        QStringLiteral("^(from|to|subject|date|message-id|received|return-path|mime-version|delivered-to):"),
        QRegularExpression::CaseInsensitiveOption);
    const qsizetype end = std::min<qsizetype>(bytes.size(), 64 * 1024);
    const QString head = QString::fromLatin1(bytes.first(end));
    bool sawKnown = false;
    int lines = 0;
    for (const QString& line : head.split(u'\n')) {
        const QString l = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (l.isEmpty()) {
            return lines > 0 && sawKnown;
        }
        if (l[0] == u' ' || l[0] == u'\t') {
            if (lines == 0) {
                return false;
            }
            continue; // a folded field
        }
        if (!field.match(l).hasMatch()) {
            return false;
        }
        sawKnown = sawKnown || known.match(l).hasMatch();
        ++lines;
    }
    return false;
}

} // namespace

std::vector<RegistrationSource> readRegistrationSources(QByteArrayView bytes, const QString& fileName,
                                                        const ReadingProgress& progress) {
    if (isMailbox(bytes)) {
        return readMailMessages(bytes, fileName, true, progress);
    }
    if (isMessage(bytes)) {
        return readMailMessages(bytes, fileName, false, progress);
    }
    return {sourceOfText(fileName, decodeJapaneseText(bytes).text)};
}

std::vector<RegistrationSource> readRegistrationFiles(const QStringList& paths,
                                                      const ReadingProgress& progress) {
    qint64 total = 0;
    for (const QString& path : paths) {
        total += QFileInfo(path).size();
    }
    std::vector<RegistrationSource> sources;
    qint64 before = 0; // the bytes of the files already read
    bool cancelled = false;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        QFile file(path);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
        }
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            sources.push_back(
                {name, {}, {}, QStringLiteral("読み込めません（%1）。").arg(file.errorString()), {}, {}});
            continue;
        }
        const ReadingProgress inFile = [&](qint64 done, qint64) {
            cancelled = progress && !progress(before + done, total);
            return !cancelled;
        };
        std::vector<RegistrationSource> read = readRegistrationSources(bytes, name, inFile);
        std::move(read.begin(), read.end(), std::back_inserter(sources));
        before += bytes.size();
        if (cancelled || (progress && !progress(before, total))) {
            break;
        }
    }
    return sources;
}

} // namespace userdb
