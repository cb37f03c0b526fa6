/*
 * Checks the run of Quillet that writes its documents without a window, first by calling
 * runCommandLine() in this process, then by starting the program itself. A test stores answers,
 * runs with a list of arguments, and compares the exit status, the messages and the files in a
 * temporary folder with stored fixtures. The settings are temporary too, and the answers must be
 * stored before the run, which opens a store of its own. Three outcomes are kept apart: written,
 * refused with nothing changed, and failed, whose status is also the one for mistakes in the
 * arguments.
 */
#include "DocumentCases.h"
#include "RunChecks.h"

#include "CommandLineRun.h"
#include "TitleSets.h"

#include "QSettingsStore.h"
#include "ShiftJis.h"

#include "FileSizeLimit.h"
#include "ReadFile.h"
#include "ReadOnlyFolder.h"
#include "TempSettings.h"
#ifdef _WIN32
#include "RegistryValues.h"
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

using docwizard::AnswerTable;
using docwizardtest::targetFileName;

// Each test gets its own settings and its own folder, so it starts with no stored answers and no
// files. NoStoredAnswersIsARefusal depends on that.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Runs in this process and returns the exit status. `out` and `err` are cleared first, so they
    // hold the text of the latest run only. The streams are local and hand over what they still
    // hold before the caller looks at the strings. The store is opened anew for each run, as a
    // freshly started program would do.
    int run(const QStringList& arguments) {
        out.clear();
        err.clear();
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        return docwizard::runCommandLine(arguments, store, outStream, errStream);
    }
    // Saves `answers` as the current ones, outside any title. Its store is gone before `run` opens
    // another.
    void storeCurrent(const AnswerTable& answers) {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        docwizardtest::storeAnswers(store, answers);
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // Hidden files are listed too, so that a temporary file left behind under a dotted name would
    // be noticed.
    QStringList files() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The folder holds exactly the documents of the case, byte for byte as the wizard writes them.
    void expectDocumentsOf(const char* caseName, const AnswerTable& answers) {
        QStringList expected;
        for (int target = 0; target < 5; ++target) {
            // A case without a fixture for a target expects that document not to be written: its
            // name is left out of `expected`, and the comparison of the lists below fails if the
            // file is there.
            if (docwizardtest::hasFixture(caseName, target)) {
                expected << targetFileName(target, answers);
                EXPECT_TRUE(
                    docwizardtest::sameBytes(testsupport::readFile(path(targetFileName(target, answers))),
                                             docwizardtest::readFixture(caseName, target)))
                    << docwizardtest::fixtureFileName(target);
            }
        }
        // The targets do not come in the order of their names, while files() lists by name.
        expected.sort();
        EXPECT_EQ(files(), expected);
    }

    testsupport::TempSettings temp;
    QTemporaryDir folder;
    QString out;
    QString err;
};

TEST_F(CommandLine, WritesTheDocumentsOfTheCurrentAnswersAsTheWizardWould) {
    for (const auto& c : docwizardtest::documentCases()) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, and documents left from the last case would have the next
        // run refused, or count as extra files.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        storeCurrent(c.answers);
        EXPECT_EQ(run({QStringLiteral("--write"), folder.path()}), docwizard::kExitWritten)
            << err.toStdString();
        expectDocumentsOf(c.name, c.answers);
        // Even the news of success goes to the error stream; standard output stays empty.
        EXPECT_TRUE(err.contains(QStringLiteral("書き込みました: ")));
        EXPECT_TRUE(out.isEmpty());
    }
}

// Two of the documents are already there. The run must refuse as a whole, not write the ones that
// are free, and must name both files and the option that lets it go on.
TEST_F(CommandLine, ExistingFilesAreListedAndKeptUnlessOverwriteIsGiven) {
    const auto& c = docwizardtest::documentCase("full");
    storeCurrent(c.answers);
    docwizardtest::writeFile(path(QStringLiteral("ReadMe.txt")), "old ReadMe");
    docwizardtest::writeFile(path(QStringLiteral("QL-0042.htm")), "old page");

    EXPECT_EQ(run({QStringLiteral("--write"), folder.path()}), docwizard::kExitRefused);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("QL-0042.htm"), QStringLiteral("ReadMe.txt")}))
        << "nothing written";
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("ReadMe.txt"))), "old ReadMe");
    EXPECT_TRUE(err.contains(QDir::toNativeSeparators(path(QStringLiteral("ReadMe.txt")))));
    EXPECT_TRUE(err.contains(QDir::toNativeSeparators(path(QStringLiteral("QL-0042.htm")))));
    EXPECT_TRUE(err.contains(QStringLiteral("--overwrite")));

    // The same command with the option replaces both old files and adds the rest, so the folder
    // ends up as after a first run.
    EXPECT_EQ(run({QStringLiteral("--write"), folder.path(), QStringLiteral("--overwrite")}),
              docwizard::kExitWritten);
    expectDocumentsOf("full", c.answers);
}

// A saved set gives its answers; the author's details are the current ones, shared by all titles.
TEST_F(CommandLine, ASavedTitleGivesItsAnswersWithTheCurrentAuthorsDetails) {
    const AnswerTable& inline_ = docwizardtest::documentCase("inline").answers;
    {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        // The title holds a "/", which QSettings takes as the separator of groups, and a "=",
        // which separates key and value in its files. groupOf() has to make one group name of it
        // that is found again.
        docwizardtest::storeAnswers(store, inline_,
                                    docwizard::TitleSets::groupOf(QStringLiteral("新作/β=2")));
        AnswerTable current = docwizardtest::documentCase("full").answers;
        // The current answers are those of "full", except for TD[23] to TD[29], the author's
        // details, which are set to those of "inline". The title's answers with the current
        // details thus give exactly the "inline" documents, and using the other current answers
        // would show.
        for (int k = 23; k <= 29; ++k) {
            current.TD[k] = inline_.TD[k];
        }
        docwizardtest::storeAnswers(store, current);
    }
    EXPECT_EQ(run({QStringLiteral("--write"), folder.path(), QStringLiteral("--title"),
                   QStringLiteral("新作/β=2")}),
              docwizard::kExitWritten)
        << err.toStdString();
    expectDocumentsOf("inline", inline_);

    // A title that was never saved is refused by name; the run does not fall back on the current
    // answers.
    EXPECT_EQ(
        run({QStringLiteral("--write"), folder.path(), QStringLiteral("--title"), QStringLiteral("ない")}),
        docwizard::kExitRefused);
    EXPECT_TRUE(err.contains(QStringLiteral("「ない」")));
}

TEST_F(CommandLine, RefusalsWriteNothingAndExitWithOne) {
    AnswerTable unmappable = docwizardtest::documentCase("full").answers;
    // "é" is not in code page 932, in which the documents are written, so the run has to refuse
    // it, naming it by its code point.
    unmappable.TD[21] = QStringLiteral("caf\u00e9");
    AnswerTable badName = docwizardtest::documentCase("full").answers;
    // TD[1] goes into the names of the documents, and with "../" in it a file would land outside
    // the folder.
    badName.TD[1] = QStringLiteral("../up");
    const struct {
        const char* name;
        AnswerTable answers;
        QStringList arguments; // after the program's name; "FOLDER" stands for the folder
        const char* mentioned;
    } cases[] = {
        {"a character code page 932 lacks", unmappable, {"--write", "FOLDER"}, "U+00E9"},
        {"a file number that is no file name", badName, {"--write", "FOLDER"}, "../up"},
        {"a folder that is not there", unmappable, {"--write", "FOLDER/none"}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeCurrent(c.answers);
        QStringList arguments;
        for (const QString& a : c.arguments) {
            // The argument is copied first because replace() changes the string it is called on
            // and the case is const. "FOLDER/none" becomes a path below the temporary folder that
            // does not exist.
            arguments << QString(a).replace(QStringLiteral("FOLDER"), folder.path());
        }
        EXPECT_EQ(run(arguments), docwizard::kExitRefused);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.mentioned))) << err.toStdString();
        // Checked after each case, and the cases share the folder, so one stray file would fail
        // the later cases as well.
        EXPECT_TRUE(files().isEmpty());
    }
}

// Mistakes on the command line are told as every program here tells them, with exit status 2.
TEST_F(CommandLine, MistakesOnTheCommandLineWriteNothingAndExitWithTwo) {
    // Complete answers are stored, so a run can fail only because of its arguments.
    storeCurrent(docwizardtest::documentCase("full").answers);
    const struct {
        const char* name;
        QStringList arguments; // "FOLDER" stands for the folder
        const char* mentioned;
    } cases[] = {
        {"--title without --write", {"--title", "x"}, "--write"},
        {"--overwrite without --write", {"--overwrite"}, "--write"},
        {"an unknown option", {"--write", "FOLDER", "--force"}, "--force"},
        {"a stray argument", {"--write", "FOLDER", "extra"}, "extra"},
        {"a missing value", {"--write"}, "--write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments;
        for (const QString& a : c.arguments) {
            arguments << QString(a).replace(QStringLiteral("FOLDER"), folder.path());
        }
        EXPECT_EQ(run(arguments), 2);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.mentioned))) << err.toStdString();
        // Each of these messages also points to the help, besides naming the option or argument at
        // fault.
        EXPECT_TRUE(err.contains(QStringLiteral("Quillet --help"))) << err.toStdString();
        EXPECT_TRUE(files().isEmpty());
    }
}

// A store without any answer (the wizard never ran for this user) would give empty documents.
TEST_F(CommandLine, NoStoredAnswersIsARefusal) {
    // Nothing is stored beforehand, and the folder is a good one, so the refusal can come only
    // from the empty store.
    EXPECT_EQ(run({QStringLiteral("--write"), folder.path()}), docwizard::kExitRefused);
    EXPECT_TRUE(err.contains(QStringLiteral("保存されている答えがありません"))) << err.toStdString();
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(CommandLine, AFailureExitsWithTwo) {
    storeCurrent(docwizardtest::documentCase("full").answers);
    testsupport::ReadOnlyFolder locked;
    if (!locked.lock()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    // The answers are in order here and the folder exists; only the writing fails. That is why the
    // status is the one for a failure and not the one for a refusal.
    EXPECT_EQ(run({QStringLiteral("--write"), locked.path()}), docwizard::kExitFailed);
    EXPECT_TRUE(err.contains(QStringLiteral("ReadMe.txt"))) << err.toStdString();
    // The message must give the full path in the system's own notation, followed by the reason,
    // and then say that the file is as it was. ReadMe.txt is target 0, the first document to be
    // tried.
    EXPECT_TRUE(err.contains(QStringLiteral("文書を書き込めませんでした（") +
                             QDir::toNativeSeparators(locked.path() + QStringLiteral("/ReadMe.txt: "))))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("）。このファイルは元のままです。\n"))) << err.toStdString();
    locked.unlock();
    EXPECT_TRUE(QDir(locked.path()).isEmpty());

    // A store read only in part would publish documents that lack answers without a word.
    const QString file =
        platform::QSettingsStore(QStringLiteral("Vantoki"), QStringLiteral("Quillet")).fileName();
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::Append));
    // A section header without its closing bracket makes QSettings report a format error, although
    // the answers before it are still in the file.
    damaged.write("\n[broken\n");
    damaged.close();
    // The folder is the writable one of the fixture, so this failure comes from the damaged store
    // alone.
    EXPECT_EQ(run({QStringLiteral("--write"), folder.path()}), docwizard::kExitFailed);
    EXPECT_TRUE(err.contains(QStringLiteral("設定ファイルの形式が正しくありません")));
    EXPECT_TRUE(files().isEmpty());
}

// The facts of 追加の情報 go into the documents written without the window, the current ones or a
// title's; the archive is measured in the folder written to.
TEST_F(CommandLine, TheAdditionalFactsFillTheDocumentsAsInTheWizard) {
    AnswerTable answers = docwizardtest::documentCase("full").answers;
    answers.Facts.version = QStringLiteral("1.02");
    answers.Facts.mailAddress = QStringLiteral("taro@example.jp");
    answers.Facts.homepageUrl = QStringLiteral("https://example.jp/");
    answers.Facts.description = QStringLiteral("説明書を作ります");
    answers.Facts.iconFile = QStringLiteral("quill.gif");
    answers.Facts.archiveFile = QStringLiteral("QUILL042.LZH");
    AnswerTable titled = answers;
    // The title has the same answers but only one fact, a version whose "♥" cannot be written in
    // code page 932. The current version has no such character, so the two runs below must end
    // differently.
    titled.Facts = {};
    titled.Facts.version = QStringLiteral("2.0♥");
    {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        docwizardtest::storeAnswers(store, answers);
        docwizardtest::storeAnswers(store, titled, docwizard::TitleSets::groupOf(QStringLiteral("次版")));
    }
    // The archive lies in the folder that is written to, under the bare name given in the facts.
    // Its 2048 bytes must appear as "2,048バイト".
    docwizardtest::writeFile(path(QStringLiteral("QUILL042.LZH")), QByteArray(2048, 'x'));
    ASSERT_EQ(run({QStringLiteral("--write"), folder.path()}), docwizard::kExitWritten) << err.toStdString();
    // Decodes the written files from Shift_JIS, so that they can be compared with ordinary
    // strings.
    const auto text = [&](const char* name) {
        return platform::ShiftJis::decode(testsupport::readFile(path(QString::fromUtf8(name)))).text;
    };
    EXPECT_TRUE(text("ReadMe.txt").contains(QStringLiteral("【バージョン】1.02\r\n")));
    EXPECT_TRUE(text("ReadMe.txt").contains(QStringLiteral("【連  絡  先】taro@example.jp\r\n")));
    EXPECT_TRUE(text("QL-0042.htm").contains(QStringLiteral("　　2,048バイト<BR>")));
    EXPECT_FALSE(text("QL-0042.htm").contains(QStringLiteral("*****")));

    // --overwrite is given because the documents of the first run are in the folder. Without it,
    // they would be a reason to refuse and the "♥" might never be looked at.
    ASSERT_EQ(run({QStringLiteral("--write"), folder.path(), QStringLiteral("--title"),
                   QStringLiteral("次版"), QStringLiteral("--overwrite")}),
              docwizard::kExitRefused)
        << "♥ has no place in code page 932";
    EXPECT_TRUE(err.contains(QStringLiteral("U+2665")));
    EXPECT_TRUE(err.contains(QStringLiteral("この文字は追加の情報の答えにあります。"))) << err.toStdString();
    // The ReadMe of the first run is still there with its version 1.02: the refusal came before
    // any file was replaced.
    EXPECT_TRUE(text("ReadMe.txt").contains(QStringLiteral("【バージョン】1.02\r\n"))) << "nothing written";
}

// A refused character is named with the step whose answer holds it.
TEST_F(CommandLine, ARefusedCharacterNamesTheStepThatHoldsIt) {
    AnswerTable answers = docwizardtest::documentCase("full").answers;
    // The index in TD is the number of the step here: the character is put into TD[6], and the
    // message must name step 6 along with its prompt.
    answers.TD[6] = QStringLiteral("Windows♥");
    storeCurrent(answers);
    EXPECT_EQ(run({QStringLiteral("--write"), folder.path()}), docwizard::kExitRefused);
    EXPECT_TRUE(
        err.contains(QStringLiteral("ステップ 6「【開発　環境】を入力してください。 OS名＋プログラミング」")))
        << err.toStdString();
}

// Text that was asked for is output and not a message, so here the streams are used the other way
// round than in a writing run: `out` is filled and `err` stays empty.
TEST_F(CommandLine, HelpAndVersionGoToStandardOutput) {
    EXPECT_EQ(run({QStringLiteral("--help")}), docwizard::kExitWritten);
    for (const char* part : {"--write=フォルダ", "--title=タイトル名", "--overwrite", "終了ステータス",
                             "作者情報", "追加の情報"}) {
        EXPECT_TRUE(out.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(run({QStringLiteral("--version")}), docwizard::kExitWritten);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Quillet "))) << out.toStdString();
}

// Checks the decision made before a run: whether the arguments call for the command line or for
// the window. One of --write, --title or --overwrite is enough, even in a combination that the run
// then rejects.
TEST(CommandLineChoice, OnlyTheProgramsOwnOptionsLeaveTheWindowOut) {
    const auto args = [](std::initializer_list<const char*> list) {
        QStringList a;
        for (const char* s : list) {
            a << QString::fromUtf8(s);
        }
        return a;
    };
    EXPECT_FALSE(docwizard::isCommandLineRun(args({})));
    // An option of Qt itself does not count, and further down it does not get in the way of
    // --write either.
    EXPECT_FALSE(docwizard::isCommandLineRun(args({"-platform", "offscreen"})));
    EXPECT_TRUE(docwizard::isCommandLineRun(args({"--write", "x"})));
    EXPECT_TRUE(docwizard::isCommandLineRun(args({"--write=x"})));
    // --help alone is not counted, although runCommandLine() answers it when it is called with it.
    EXPECT_FALSE(docwizard::isCommandLineRun(args({"--help"})));
    EXPECT_TRUE(docwizard::isCommandLineRun(args({"--title", "x"}))) << "a mistake told without a window";
    EXPECT_TRUE(docwizard::isCommandLineRun(args({"--overwrite"})));
    EXPECT_TRUE(docwizard::isCommandLineRun(args({"--title", "x", "--write", "y", "--overwrite"})));
    EXPECT_TRUE(docwizard::isCommandLineRun(args({"--write", "y", "-platform", "offscreen"})));
    // After "--" everything is a plain argument, even a word that looks like an option.
    EXPECT_FALSE(docwizard::isCommandLineRun(args({"--", "--write"})));
}

// The program itself, with no display at all: the run makes no window.
TEST(CommandLineProgram, RunsWithoutADisplayAndExitsWithTheStatus) {
#ifdef _WIN32
    GTEST_SKIP() << "the program itself keeps its answers in the user's registry, which no test may touch; "
                    "tools/windows-check runs it in a Wine prefix of its own";
#endif
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        docwizardtest::storeAnswers(store, docwizardtest::documentCase("full").answers);
    }
    QTemporaryDir folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With neither a display nor a chosen platform left in the environment, a run that tried to
    // open a window could not start, and its exit status would show it.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The program's own store is where this test put it: <XDG_CONFIG_HOME>/Vantoki/Quillet.conf.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.path());
    // Starts the program, waits up to 30 seconds and returns its exit status, or -1 after a crash,
    // which matches none of the expected values. The error text is handed over only if the caller
    // asks for it.
    const auto quillet = [&](const QStringList& arguments, QByteArray* err = nullptr) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUILLET_EXECUTABLE), arguments);
        EXPECT_TRUE(p.waitForFinished(30000));
        if (err) {
            *err = p.readAllStandardError();
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray err;
    // The statuses are written as plain numbers from here on, since a script that calls the
    // program sees just these: 0 written, 1 refused, 2 failed or called wrongly.
    EXPECT_EQ(quillet({QStringLiteral("--write"), folder.path()}, &err), 0) << err.toStdString();
    EXPECT_TRUE(docwizardtest::sameBytes(testsupport::readFile(QDir(folder.path()).filePath("ReadMe.txt")),
                                         docwizardtest::readFixture("full", 0)));
    // The same command again finds the documents of the first run and must refuse; the next one,
    // with --overwrite, succeeds.
    EXPECT_EQ(quillet({QStringLiteral("--write"), folder.path()}, &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("既にあります"))) << err.toStdString();
    EXPECT_EQ(quillet({QStringLiteral("--write"), folder.path(), QStringLiteral("--overwrite")}), 0);
    EXPECT_EQ(quillet({QStringLiteral("--help")}), 0);
    EXPECT_EQ(quillet({QStringLiteral("--write"), folder.path(), QStringLiteral("--bogus")}), 2);
    EXPECT_EQ(quillet({QStringLiteral("--title"), QStringLiteral("x")}, &err), 2);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("--write"))) << err.toStdString();
}

// Under `ulimit -f` the program is not ended by SIGXFSZ: the document that does not fit is a
// failure with the system's reason (status 2), the documents before it stay as written and the one
// that failed is not there.
TEST(CommandLineProgram, AFileSizeLimitIsAFailedDocumentWithTheSystemsReason) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        docwizardtest::storeAnswers(store, docwizardtest::documentCase("full").answers);
    }
    QTemporaryDir folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.path());
    QProcess quillet;
    quillet.setProcessEnvironment(env);
    // Room for every document but the homepage, the largest and the last.
    const qint64 limit = testsupport::readFile(docwizardtest::fixturePath("full", 4)).size() - 1;
    // The limit is one byte less than the homepage needs, and it has to be set before the start to
    // apply to the program.
    testsupport::limitFileSize(quillet, limit);
    quillet.start(QStringLiteral(QUILLET_EXECUTABLE), {QStringLiteral("--write"), folder.path()});
    ASSERT_TRUE(quillet.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(quillet.readAllStandardError());
    ASSERT_EQ(quillet.exitStatus(), QProcess::NormalExit) << "ended by signal " << quillet.exitCode();
    EXPECT_EQ(quillet.exitCode(), docwizard::kExitFailed) << err.toStdString();
    // The expected reason is taken from the system's own text for EFBIG, so the test does not
    // depend on its wording or language.
    EXPECT_TRUE(err.contains(QString::fromLocal8Bit(std::generic_category().message(EFBIG))))
        << err.toStdString();
    const AnswerTable answers = docwizardtest::documentCase("full").answers;
    QStringList written;
    // Targets 0 to 3 must be complete. The homepage, target 4, is left out of `written`, so the
    // listing below fails if a cut-off or hidden remainder of it lies in the folder.
    for (int target = 0; target < 4; ++target) {
        written << targetFileName(target, answers);
        EXPECT_TRUE(docwizardtest::sameBytes(
            testsupport::readFile(QDir(folder.path()).filePath(targetFileName(target, answers))),
            docwizardtest::readFixture("full", target)))
            << targetFileName(target, answers).toStdString();
    }
    written.sort();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), written);
}

#ifdef _WIN32
// The answers of a full pass as a user, a .reg file or an older program may have put them into the
// registry: names in lower case, several lines as several strings (REG_MULTI_SZ), numbers as
// numbers (REG_DWORD), and a title whose key is in lower case too. The documents are those of
// the same answers as this program writes them, byte for byte.
TEST_F(CommandLine, AnswersPutIntoTheRegistryInItsOwnFormsWriteTheSameDocuments) {
    const auto& c = docwizardtest::documentCase("full");
    storeCurrent(c.answers);
    const QString key = temp.place() + QStringLiteral("\\Vantoki\\Quillet");
    const std::map<QString, testsupport::RegistryValue> written = testsupport::registryValues(key);
    // Storing the "full" case makes 32 values. A new stored key changes this number, which is a
    // reminder that the forms below have to suit it too.
    ASSERT_EQ(written.size(), 32u);
    // The values were read into `written` before this, and the key is emptied so that only the
    // rewritten forms can be found.
    testsupport::removeRegistryKey(key);
    // Each value is put back twice: as a current answer and below the title "A", whose key is
    // written as "%41", the character's code in hexadecimal.
    for (const QString& subkey : {QString(), QStringLiteral("titles\\%41")}) {
        for (const auto& [name, value] : written) {
            ASSERT_EQ(value.type, testsupport::kRegSz) << name.toStdString();
            // The data of a REG_SZ value is UTF-16 text with a closing null, which is where this
            // conversion stops.
            const QString text =
                QString::fromWCharArray(reinterpret_cast<const wchar_t*>(value.data.constData()));
            bool number = false;
            const uint n = text.toUInt(&number);
            // Only text that comes back unchanged from the number is stored as one: "7" is, but
            // "007" would return as "7" and stays text.
            if (number && QString::number(n) == text) {
                testsupport::putRegistryValue(key, subkey, name.toLower(), testsupport::kRegDword,
                                              testsupport::registryNumber(n));
            } else if (text.contains(QStringLiteral("\r\n")) && !text.endsWith(QStringLiteral("\r\n"))) {
                // Each line becomes a string of its own: "a\r\nb" is stored as "a" and "b". Text
                // that ends in a line break is left as REG_SZ, because its last string would be
                // empty, and an empty string ends a REG_MULTI_SZ list.
                testsupport::putRegistryValue(
                    key, subkey, name.toLower(), testsupport::kRegMultiSz,
                    testsupport::registryStrings(text.split(QStringLiteral("\r\n"))));
            } else {
                // All other text keeps its type and its bytes; only the name changes to lower
                // case.
                testsupport::putRegistryValue(key, subkey, name.toLower(), testsupport::kRegSz, value.data);
            }
        }
    }
    EXPECT_EQ(run({QStringLiteral("--write"), folder.path()}), docwizard::kExitWritten) << err.toStdString();
    expectDocumentsOf("full", c.answers);
    // The folder is emptied between the runs: the documents of the first would have the second
    // refused, and they are the very ones expected of it.
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    EXPECT_EQ(run({QStringLiteral("--write"), folder.path(), QStringLiteral("--title"), QStringLiteral("A")}),
              docwizard::kExitWritten)
        << err.toStdString();
    expectDocumentsOf("full", c.answers);
}
#endif

} // namespace
