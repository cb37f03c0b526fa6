#include "OutputRun.h"

#include "DocumentSet.h"
#include "FailureBox.h"
#include "TargetPaths.h"
#include "WizardRun.h"

#include "FileQuery.h"
#include "FileReplace.h"

#include <vector>

namespace docwizard {

namespace {

// The refusal names the answer that holds the character and offers to show it; on the panel
// itself the user mends it where he is, after Retry.
void refuseCharacter(const AnswerTable& answers, const Unencodable& character, platform::MessageBox& messages,
                     platform::ProgramEnd& programEnd, OutputScreen& screen) {
    const std::optional<int> place = placeHolding(answers, character.codePoint);
    QString goThere;
    if (place && *place != kLastStep) {
        goThere =
            *place == kFactsPage ? QStringLiteral("追加の情報へ(&G)") : QStringLiteral("そのステップへ(&G)");
    }
    const QString message = unencodableMessage(character) + (place ? holderText(*place) : QString());
    if (showFailureBox(messages, programEnd, message, goThere) == platform::Answer::Extra) {
        screen.showPlace(*place);
    }
}

} // namespace

// Writes one checked document. The new file replaces the old one only once it is complete and
// on the disk; a failure discards it, so an existing document stays as it was.
platform::Result<> writeDocument(const Document& document, OutputScreen* screen) {
    platform::FileReplacement file(document.path);
    if (platform::Result<> opened = file.open(); !opened) {
        return opened;
    }
    if (screen && document.announce) {
        screen->showProgress(document.path + QStringLiteral("\rに書き込み実行中"));
    }
    if (platform::Result<> written = file.write(document.bytes); !written) {
        return written;
    }
    return file.commit();
}

void runOutput(const AnswerTable& answers, const QString& folder, platform::MessageBox& messages,
               platform::ProgramEnd& programEnd, OutputScreen& screen) {
    const TargetPaths paths = targetPaths(folder, answers.TD[1]);

    // The checks come before any question and before the panel is hidden: nothing has been
    // touched yet, and after Retry the user can still turn off the document that cannot be written.
    std::vector<Document> documents = composeDocuments(answers, paths);
    if (const platform::Result<> names = checkDocumentNames(answers, documents); !names) {
        showFailureBox(messages, programEnd, names.message());
        return;
    }
    if (const std::optional<Unencodable> character = encodeDocuments(documents)) {
        refuseCharacter(answers, *character, messages, programEnd, screen);
        return;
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
        if (const platform::Result<> written = writeDocument(document, &screen); !written) {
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
