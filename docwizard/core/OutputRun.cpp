#include "OutputRun.h"

#include "DocumentWriters.h"
#include "FailureBox.h"
#include "TargetPaths.h"

#include "FileQuery.h"
#include "ShiftJis.h"
#include "TextLineFile.h"

#include <vector>

namespace docwizard {

namespace {

constexpr double kProgressPoints = 12;

struct Document {
    QString path;
    QString text;  // composed in full, every line ended with CR LF
    bool announce; // named in Label1 while it is written
};

using Writer = void (*)(platform::LineSink&, const AnswerTable&);

QString compose(Writer writer, const AnswerTable& answers) {
    platform::LineBuffer buffer;
    writer(buffer, answers);
    return buffer.text();
}

// The documents the options ask for, in the order they are written. The registration form and
// the homepage are not announced: Label1 goes on naming the last text file written.
std::vector<Document> composeDocuments(const AnswerTable& answers, const TargetPaths& paths) {
    std::vector<Document> documents;
    documents.push_back({paths[0], compose(writeReadMe, answers), true});
    if (answers.OptionFlags[0] == 1) {
        documents.push_back({paths[1], compose(writeUsage, answers), true});
    }
    if (answers.OptionFlags[1] == 1) {
        documents.push_back({paths[2], compose(writeHistory, answers), true});
    }
    if (answers.OptionFlags[2] == 1) {
        documents.push_back({paths[3], compose(writeRegistrationForm, answers), false});
    }
    if (answers.OptionFlags[3] == 1) {
        documents.push_back({paths[4], compose(writeHomepage, answers), false});
    }
    return documents;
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

// Writes one composed document. The new file replaces the old one only once it is complete and
// on the disk; a failure discards it, so an existing document stays as it was.
platform::Result<> writeDocument(const Document& document, OutputScreen& screen) {
    platform::TextLineFile file(document.path);
    if (platform::Result<> opened = file.open(); !opened) {
        return opened;
    }
    if (document.announce) {
        screen.showProgress(kProgressPoints, document.path + QStringLiteral("\rに書き込み実行中"));
    }
    file.writeRaw(document.text);
    return file.commit();
}

} // namespace

void runOutput(const AnswerTable& answers, const QString& folder, platform::MessageBox& messages,
               platform::ProgramEnd& programEnd, OutputScreen& screen) {
    const TargetPaths paths = targetPaths(folder, answers.TD[1]);

    // Both checks come before any question and before the panel is hidden: nothing has been
    // touched yet, and after Retry the user can still turn off the document that cannot be written.
    if (answers.OptionFlags[3] == 1 && !isPlainFileName(answers.TD[1])) {
        showFailureBox(
            messages, programEnd,
            QStringLiteral(
                "ファイルナンバー「%1」はホームページのファイル名に使えません。何も書き込んでいません。")
                .arg(shownFileNumber(answers.TD[1])));
        return;
    }
    const std::vector<Document> documents = composeDocuments(answers, paths);
    for (const Document& document : documents) {
        // Code page 932 has no "?" fallback here: a character it cannot hold stops the run
        // before a published document could carry a substitute.
        const platform::ShiftJis::Encoded encoded = platform::ShiftJis::encode(document.text);
        if (!encoded.ok()) {
            showFailureBox(
                messages, programEnd,
                QStringLiteral("%1: %2 はシフトJISで書けない文字です。何も書き込んでいません。")
                    .arg(document.path, platform::ShiftJis::describe(encoded.unmappable->codePoint)));
            return;
        }
    }

    // All five are asked about whatever the options say; a Yes for a document that is not written
    // leaves its file untouched, a No stops the run before anything has changed.
    for (const QString& path : paths) {
        if (platform::fileExists(path) &&
            messages.show(path + QStringLiteral(" を上書きしますか?"), platform::Buttons::YesNo,
                          platform::Icon::Critical) != platform::Answer::Yes) {
            return;
        }
    }

    screen.hideSettingsPanel();
    for (const Document& document : documents) {
        if (const platform::Result<> written = writeDocument(document, screen); !written) {
            // Documents finished before stay as written; the failed one never replaced its file.
            showFailureBox(messages, programEnd, written.message());
            return;
        }
    }

    messages.show(QStringLiteral("書き込み完了。"), platform::Buttons::Ok, platform::Icon::Information);
    messages.show(
        QStringLiteral("注意；すべてが完全な仕上がりではありません\r特にホームページには注意が必要です。"),
        platform::Buttons::Ok, platform::Icon::Exclamation);
    screen.closeWindow();
}

} // namespace docwizard
