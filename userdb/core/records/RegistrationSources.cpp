#include "records/RegistrationSources.h"

#include "records/JapaneseText.h"
#include "records/RegistrationMail.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace userdb {

namespace {

// How much of a file's start tells a mailbox or a message from a text.
constexpr qint64 kHeadBytes = 64 * 1024;

// A filled-in form is a few kilobytes; a text far beyond that is no form, and reading it whole
// (a film dropped on the window by mistake) could take more memory than the machine has.
constexpr qint64 kLargestText = 16 * 1024 * 1024;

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
    const qsizetype end = std::min<qsizetype>(bytes.size(), kHeadBytes);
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
        const auto unreadable = [&](const QString& reason) {
            sources.push_back({name, {}, {}, QStringLiteral("読み込めません（%1）。").arg(reason), {}, {}});
        };
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            unreadable(file.errorString());
            continue;
        }
        const ReadingProgress inFile = [&](qint64 done, qint64) {
            cancelled = progress && !progress(before + done, total);
            return !cancelled;
        };
        const QByteArray head = file.peek(kHeadBytes);
        std::vector<RegistrationSource> read;
        if (isMailbox(head) || isMessage(head)) {
            read = readMailFile(file, name, isMailbox(head), inFile);
        } else if (file.size() > kLargestText) {
            read.push_back({name,
                            {},
                            {},
                            QStringLiteral("登録用紙ではありません（%1 MB を超えるテキストです）。")
                                .arg(kLargestText / (1024 * 1024)),
                            {},
                            {}});
        } else {
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                unreadable(file.errorString());
                continue;
            }
            read = readRegistrationSources(bytes, name, inFile);
        }
        std::move(read.begin(), read.end(), std::back_inserter(sources));
        before += file.size();
        if (cancelled || (progress && !progress(before, total))) {
            break;
        }
    }
    return sources;
}

} // namespace userdb
