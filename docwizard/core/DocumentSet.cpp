#include "DocumentSet.h"

#include "DocumentWriters.h"

#include "LineSink.h"
#include "PathLimits.h"
#include "ShiftJis.h"

#include <QFileInfo>

namespace docwizard {

namespace {

using Writer = void (*)(platform::LineSink&, const AnswerTable&);

QString compose(Writer writer, const AnswerTable& answers) {
    platform::LineBuffer buffer;
    writer(buffer, answers);
    return buffer.text();
}

// The file number as a message can show it: control characters by their code.
QString shownFileNumber(const QString& fileNumber) {
    QString shown;
    for (const QChar c : fileNumber) {
        const char16_t u = c.unicode();
        shown += (u < 0x20 || (u >= 0x7F && u < 0xA0)) ? platform::ShiftJis::describe(u) : QString(c);
    }
    return shown;
}

} // namespace

std::vector<Document> composeDocuments(const AnswerTable& given, const TargetPaths& paths) {
    // The archive is measured now, as it lies beside the documents when they are written.
    AnswerTable answers = given;
    answers.ArchiveBytes = archiveBytes(answers.Facts.archiveFile, QFileInfo(paths[0]).absolutePath());
    std::vector<Document> documents;
    documents.push_back({0, paths[0], compose(writeReadMe, answers), true});
    if (answers.OptionFlags[0] == 1) {
        documents.push_back({1, paths[1], compose(writeUsage, answers), true});
    }
    if (answers.OptionFlags[1] == 1) {
        documents.push_back({2, paths[2], compose(writeHistory, answers), true});
    }
    if (answers.OptionFlags[2] == 1) {
        documents.push_back({3, paths[3], compose(writeRegistrationForm, answers), false});
    }
    if (answers.OptionFlags[3] == 1) {
        documents.push_back({4, paths[4], compose(writeHomepage, answers), false});
    }
    return documents;
}

platform::Result<> checkDocumentNames(const AnswerTable& answers, const std::vector<Document>& documents) {
    if (answers.OptionFlags[3] == 1 && !isPlainFileName(answers.TD[1])) {
        return platform::Result<>::failure(
            QStringLiteral(
                "ファイルナンバー「%1」はホームページのファイル名に使えません。何も書き込んでいません。")
                .arg(shownFileNumber(answers.TD[1])));
    }
    // A name the system cannot take would fail only when its turn came, after the documents
    // before it had been replaced.
    for (const Document& document : documents) {
        if (const platform::Result<> fits = platform::checkPathFits(document.path); !fits) {
            return platform::Result<>::failure(fits.message() + QStringLiteral("。何も書き込んでいません。"));
        }
    }
    return {};
}

std::optional<Unencodable> encodeDocuments(std::vector<Document>& documents) {
    for (Document& document : documents) {
        // Code page 932 has no "?" fallback here: a character it cannot hold stops the run
        // before a published document could carry a substitute.
        platform::ShiftJis::Encoded encoded = platform::ShiftJis::encode(document.text);
        if (!encoded.ok()) {
            return Unencodable{document.path, encoded.unmappable->codePoint};
        }
        document.bytes = std::move(encoded.bytes);
    }
    return std::nullopt;
}

QString unencodableMessage(const Unencodable& found) {
    return QStringLiteral("%1: %2 はシフトJISで書けない文字です。何も書き込んでいません。")
        .arg(found.path, platform::ShiftJis::describe(found.codePoint));
}

platform::Result<> checkDocuments(const AnswerTable& answers, std::vector<Document>& documents) {
    if (platform::Result<> names = checkDocumentNames(answers, documents); !names) {
        return names;
    }
    if (const std::optional<Unencodable> found = encodeDocuments(documents)) {
        return platform::Result<>::failure(unencodableMessage(*found));
    }
    return {};
}

} // namespace docwizard
