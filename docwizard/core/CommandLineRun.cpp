/*
 * Produces the documents without a window. Control enters at runCommandLine, which answers help,
 * version and mistakes itself and hands a real run to writeFromCommandLine. That one reads the
 * answers from the store, composes each document in memory, and makes its checks on names,
 * encoding and existing files before the first write. A refusal by those checks therefore leaves
 * the folder as it was, while a failure during writing can leave earlier documents in place.
 */
#include "CommandLineRun.h"

#include "DocumentSet.h"
#include "FailureBox.h"
#include "OutputRun.h"
#include "QuilletProgram.h"
#include "Steps.h"
#include "StoredAnswers.h"
#include "TargetPaths.h"
#include "TitleSets.h"
#include "WizardRun.h"

#include "FileQuery.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace docwizard {

namespace {
const QString kWrite = QStringLiteral("write");
const QString kTitle = QStringLiteral("title");
const QString kOverwrite = QStringLiteral("overwrite");
} // namespace

// Looks for the options by text alone, before any real parsing, so it needs neither the store nor
// an application object.
bool isCommandLineRun(const QStringList& arguments) {
    // Any option of the run, even beside a mistake: the mistake is then told without a window too.
    for (const QString& argument : arguments) {
        // A bare "--" ends the options, so in "-- --write" the second word is an operand and does
        // not ask for a run.
        if (argument == u"--") {
            return false;
        }
        for (const QString& option : {kWrite, kTitle, kOverwrite}) {
            const QString given = QStringLiteral("--") + option;
            // Takes both "--write FOLDER" and "--write=FOLDER". The "=" is part of the prefix test
            // so that a longer word such as "--writer" does not match.
            if (argument == given || argument.startsWith(given + u'=')) {
                return true;
            }
        }
    }
    return false;
}

int runCommandLine(const QStringList& arguments, platform::SettingsStore& store, QTextStream& out,
                   QTextStream& err) {
    const platform::ProgramDescription program = quilletProgram();
    const platform::CommandLineRequest request = platform::readCommandLine(arguments, program);
    switch (request.action) {
    case platform::CommandLineRequest::Action::Print:
        out << request.text;
        out.flush();
        return request.exitCode();
    case platform::CommandLineRequest::Action::Fail:
        err << request.text;
        err.flush();
        return request.exitCode();
    case platform::CommandLineRequest::Action::Run:
        break;
    }
    // isCommandLineRun also lets through --title or --overwrite alone, so such a command line can
    // get this far. It ends with the same status 2 as a mistake in usage.
    if (!request.isSet(kWrite)) {
        err << platform::usageErrorText(
            program, QStringLiteral("--title と --overwrite は --write と一緒に使います。"));
        err.flush();
        return kExitFailed;
    }
    return writeFromCommandLine(request, store, err);
}

int writeFromCommandLine(const platform::CommandLineRequest& request, platform::SettingsStore& store,
                         QTextStream& err) {
    // Every refusal and failure below leaves through here, so the message is flushed before the
    // status is returned.
    const auto fail = [&](int status, const QString& message) {
        err << message << u'\n';
        err.flush();
        return status;
    };
    // Documents published from a store read only in part could lack answers without a word.
    if (const platform::Result<> opened = store.openStatus(); !opened) {
        return fail(kExitFailed, platform::openReport(store, QStringLiteral("\n")) +
                                     QStringLiteral("\n何も書き込んでいません。"));
    }
    // A user who never ran the wizard here (another account, a fresh machine) would publish
    // empty documents without a word.
    const QStringList keys = answerKeys();
    // One stored key is enough to go on; the others may be missing. With --title this test is
    // skipped, because the title's own existence check below takes its place.
    if (!request.isSet(kTitle) &&
        std::none_of(keys.begin(), keys.end(), [&](const QString& key) { return store.contains(key); })) {
        return fail(kExitRefused,
                    QStringLiteral("保存されている答えがありません。ウィザードで答えてから使ってください。"
                                   "何も書き込んでいません。"));
    }
    // Read even when a title is given, since the author's details are then taken from these
    // answers.
    AnswerTable answers = storedAnswers(store);
    if (request.isSet(kTitle)) {
        const QString title = request.value(kTitle);
        TitleSets sets(store);
        if (!sets.exists(title)) {
            return fail(kExitRefused,
                        QStringLiteral("タイトル「%1」の答えは保存されていません。何も書き込んでいません。")
                            .arg(title));
        }
        // The author's details are shared by all titles: the current ones, as the wizard keeps
        // them when a set is opened.
        const AnswerTable current = answers;
        // Replaces the whole table, flags and facts included, with the saved set. Only the
        // kSettingsTextCount texts from kFirstSettingsIndex on are put back from the current
        // answers, so the copy in `current` must be made before this line.
        answers = storedAnswers(store, TitleSets::groupOf(title));
        for (int i = 0; i < kSettingsTextCount; ++i) {
            answers.TD[kFirstSettingsIndex + i] = current.TD[kFirstSettingsIndex + i];
        }
    }

    const QFileInfo folder(request.value(kWrite));
    // The folder is not created, and a path that names an ordinary file is refused as well.
    if (!folder.isDir()) {
        return fail(kExitRefused,
                    QStringLiteral("書き込み先のフォルダ「%1」がありません。何も書き込んでいません。")
                        .arg(QDir::toNativeSeparators(request.value(kWrite))));
    }
    // A relative folder is resolved against the working directory here, so checks, messages and
    // writing all use the same full paths. TD[1] is passed along because the homepage is named
    // after it.
    const TargetPaths paths = targetPaths(QDir::toNativeSeparators(folder.absoluteFilePath()), answers.TD[1]);
    std::vector<Document> documents = composeDocuments(answers, paths);
    // The two halves of checkDocuments are called one by one, because the code point of a refused
    // character is needed to look up which answer holds it. encodeDocuments also fills the bytes
    // of each document, so it must run before the writing.
    if (const platform::Result<> names = checkDocumentNames(answers, documents); !names) {
        return fail(kExitRefused, names.message());
    }
    if (const std::optional<Unencodable> character = encodeDocuments(documents)) {
        const std::optional<int> place = placeHolding(answers, character->codePoint);
        return fail(kExitRefused, unencodableMessage(*character) + (place ? holderText(*place) : QString()));
    }
    // Collects every existing target before refusing, so the user sees the full list at once and
    // no file is replaced before the question is settled.
    if (!request.isSet(kOverwrite)) {
        QStringList existing;
        for (const Document& document : documents) {
            if (platform::fileExists(document.path)) {
                existing << document.path;
            }
        }
        if (!existing.isEmpty()) {
            return fail(
                kExitRefused,
                QStringLiteral("次のファイルが既にあります。置き換えるときは --overwrite を付けてください。"
                               "何も書き込んでいません。\n") +
                    existing.join(u'\n'));
        }
    }
    // Stops at the first failure and takes nothing back. If the third of five documents fails, the
    // first two stay written and already reported, the last two are not tried, and the status is
    // 2.
    for (const Document& document : documents) {
        if (const platform::Result<> written = writeDocument(document, nullptr); !written) {
            // The system's reason comes in the system's language: framed in a Japanese sentence
            // it still tells a Japanese reader what happened.
            return fail(kExitFailed,
                        QStringLiteral("文書を書き込めませんでした（%1）。このファイルは元のままです。")
                            .arg(written.message()));
        }
        // Progress goes to the error stream too, as `out` is not passed to this function.
        err << QStringLiteral("書き込みました: %1\n").arg(document.path);
    }
    err.flush();
    return kExitWritten;
}

} // namespace docwizard
