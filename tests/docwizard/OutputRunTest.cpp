/*
 * Runs the output step without a window: runOutput gets answers, a folder, a scripted message box,
 * a recorder for the program's end and a recording screen. The targets are 0 ReadMe, 1 usage, 2
 * history, 3 registration form and 4 homepage, and option flags 0 to 3 choose targets 1 to 4. The
 * tests fix the order: texts and names are checked, overwrite questions asked, the panel hidden,
 * then documents written one by one, and a success ends with closing boxes and a closed window.
 * Answers must be scripted before the run. The last group drives checkDocuments and writeDocument
 * directly, in that order.
 */
#include "DocumentCases.h"
#include "RunChecks.h"

#include "FailureBox.h"
#include "OutputRun.h"

#include "FileSizeLimit.h"
#include "LineSink.h"
#include "ReadOnlyFolder.h"
#include "RecordingProgramEnd.h"
#include "ScriptedMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

using docwizard::AnswerTable;
using docwizardtest::expectClosingBoxes;
using docwizardtest::expectFailureBox;
using docwizardtest::targetFileName;
using docwizardtest::textFileName;
using docwizardtest::writeFile;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::ScriptedMessageBox;

// What the run did to the window, with the folder's files at that moment, so that a test can
// tell which document Label1 named while which one was written.
class RecordingScreen final : public docwizard::OutputScreen {
public:
    struct Event {
        QString what; // "hide", "progress", "close", "place" (the place number as the caption)
        QString caption;
        // Names present when the call came in, not at the end of the run.
        QStringList files;
    };

    explicit RecordingScreen(QString folder) : m_folder(std::move(folder)) {}

    void hideSettingsPanel() override { record("hide"); }
    void showProgress(const QString& caption) override { record("progress", caption); }
    void closeWindow() override { record("close"); }
    void showPlace(int place) override { record("place", QString::number(place)); }

    const std::vector<Event>& events() const { return m_events; }
    // The bare sequence of calls, so that a test can compare a whole run in one go, for example
    // hide, progress, close.
    QStringList kinds() const {
        QStringList k;
        for (const Event& e : m_events) {
            k << e.what;
        }
        return k;
    }

private:
    // Lists the folder before returning to the run, so a document written after this call first
    // shows up in the next event. Folders are left out here, unlike in filesIn.
    void record(const char* what, const QString& caption = {}) {
        m_events.push_back({QString::fromLatin1(what), caption,
                            QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)});
    }

    QString m_folder;
    std::vector<Event> m_events;
};

// Path and words are joined by a lone "\r", exactly as the run passes them to the screen; how a
// label breaks the line is the screen's own matter.
QString progressCaption(const QString& path) {
    return path + QStringLiteral("\rに書き込み実行中");
}

QString question(const QString& path) {
    return path + QStringLiteral(" を上書きしますか?");
}

// Hidden entries and folders count, so a forgotten temporary file shows up. A folder that a test
// made itself must then be in its expected list as well.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// dir has to stay the first member, since screen and folder are both initialised from its path.
// The screen keeps that path for good, while folder is read anew on each run, so a test may point
// it elsewhere before calling run.
struct RunInTempFolder {
    QTemporaryDir dir;
    ScriptedMessageBox box;
    testsupport::RecordingProgramEnd end;
    RecordingScreen screen{dir.path()};
    QString folder = QDir::toNativeSeparators(dir.path());

    // The answers are needed because the homepage takes its name from TD(1): "12345" gives
    // "12345.htm", and an empty answer gives ".htm".
    QString path(int target, const AnswerTable& answers) const {
        return folder + QDir::separator() + targetFileName(target, answers);
    }
    void run(const AnswerTable& answers) { docwizard::runOutput(answers, folder, box, end, screen); }
};

TEST(OutputRun, WritesTheChosenDocumentsNamingTheTextFilesInLabel1) {
    for (const auto& c : docwizardtest::documentCases()) {
        SCOPED_TRACE(c.name);
        RunInTempFolder r;
        r.box.then(Answer::Ok).then(Answer::Ok);
        r.run(c.answers);

        QStringList expectedFiles;
        QStringList expectedCaptions;
        for (int target = 0; target < 5; ++target) {
            if (!docwizardtest::hasFixture(c.name, target)) {
                continue;
            }
            expectedFiles << targetFileName(target, c.answers);
            EXPECT_TRUE(docwizardtest::sameBytes(testsupport::readFile(r.path(target, c.answers)),
                                                 docwizardtest::readFixture(c.name, target)))
                << docwizardtest::fixtureFileName(target);
            // Only the three text files announce themselves. The registration form and the
            // homepage are expected in the folder but add no caption.
            if (target < 3) {
                expectedCaptions << progressCaption(r.path(target, c.answers));
            }
        }
        expectedFiles.sort();
        EXPECT_EQ(filesIn(r.dir.path()), expectedFiles) << "exactly the chosen documents, no leftovers";
        expectClosingBoxes(r.box, 0);
        EXPECT_FALSE(r.end.ended());

        const auto& events = r.screen.events();
        // Stops the test before front() and back() are used on an empty list, and asks for the
        // least a finished run does: hide and close.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events.front().what, "hide");
        // The panel goes before the first document appears, so a file listed here would mean that
        // writing had begun under the visible panel.
        EXPECT_TRUE(events.front().files.isEmpty());
        EXPECT_EQ(events.back().what, "close");
        QStringList captions;
        for (const auto& e : events) {
            if (e.what == "progress") {
                captions << e.caption;
            }
        }
        EXPECT_EQ(captions, expectedCaptions);
    }
}

// The registration form and the homepage are written under the caption of the ReadMe when no
// usage or history file comes between.
TEST(OutputRun, Label1GoesOnNamingTheReadMeWhileTheFormAndThePageAreWritten) {
    RunInTempFolder r;
    const AnswerTable& answers = docwizardtest::documentCase("inline").answers; // options 0, 0, 1, 1
    r.box.then(Answer::Ok).then(Answer::Ok);
    r.run(answers);
    // Three documents but a single progress call: with options 0, 0, 1, 1 the ReadMe is the only
    // text file with a caption.
    ASSERT_EQ(r.screen.kinds(), (QStringList{"hide", "progress", "close"}));
    const auto& progress = r.screen.events()[1];
    EXPECT_EQ(progress.caption, progressCaption(r.path(0, answers)));
#ifdef _WIN32
    // Windows has no unnamed files: the ReadMe's new file may already have its temporary name.
    for (const QString& file : progress.files) {
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^ReadMe\\.txt\\.[A-Za-z0-9]{6}$")).match(file).hasMatch())
            << "the caption is set before the ReadMe is written: " << file.toStdString();
    }
#else
    EXPECT_TRUE(progress.files.isEmpty()) << "the caption is set before the ReadMe is written";
#endif
    // By the time the window closes, the finished files bear their final names and no temporary
    // one is left.
    EXPECT_EQ(r.screen.events()[2].files,
              (QStringList{"12345.htm", "ReadMe.txt", QStringLiteral("記入書式.txt")}));
}

TEST(OutputRun, AsksAboutEveryExistingFileInOrderWhateverTheOptions) {
    RunInTempFolder r;
    AnswerTable answers = docwizardtest::documentCase("caution").answers; // all options 0, TD(1) empty
    const QByteArray old = "old contents, longer than the new ReadMe and never appended to\r\n";
    for (int target = 0; target < 5; ++target) {
        writeFile(r.path(target, answers), old);
    }
    // One Yes for each existing file, though with all options at 0 the ReadMe alone will be
    // written. The two OKs after them are for the closing boxes, which makes the seven boxes
    // counted below.
    for (int i = 0; i < 5; ++i) {
        r.box.then(Answer::Yes);
    }
    r.box.then(Answer::Ok).then(Answer::Ok);
    r.run(answers);

    ASSERT_EQ(r.box.shown().size(), 7u);
    for (int target = 0; target < 5; ++target) {
        SCOPED_TRACE(target);
        EXPECT_EQ(r.box.shown()[target].text, question(r.path(target, answers)));
        EXPECT_EQ(r.box.shown()[target].buttons, Buttons::YesNo);
        EXPECT_EQ(r.box.shown()[target].icon, Icon::Critical);
    }
    EXPECT_EQ(r.box.shown()[4].text, question(r.folder + QDir::separator() + ".htm"));
    // The second argument is the index of the first closing box: the questions take 0 to 4.
    expectClosingBoxes(r.box, 5);
    EXPECT_TRUE(docwizardtest::sameBytes(testsupport::readFile(r.path(0, answers)),
                                         docwizardtest::readFixture("caution", 0)));
    // A Yes allows a replacement but does not cause one; the options decide that.
    for (int target = 1; target < 5; ++target) {
        EXPECT_EQ(testsupport::readFile(r.path(target, answers)), old)
            << "unwritten documents are left alone";
    }
}

TEST(OutputRun, AFolderEndingInASeparatorGetsNoSecondOne) {
    RunInTempFolder r;
    const AnswerTable& answers = docwizardtest::documentCase("caution").answers;
    writeFile(r.path(0, answers), "old");
    r.box.then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
    // Calls runOutput itself because r.run would pass the folder without the trailing separator.
    // The expected texts still come from r.path, which puts exactly one between folder and name.
    docwizard::runOutput(answers, r.folder + QDir::separator(), r.box, r.end, r.screen);
    ASSERT_FALSE(r.box.shown().empty());
    EXPECT_EQ(r.box.shown()[0].text, question(r.path(0, answers)));
    EXPECT_EQ(r.screen.events()[1].caption, progressCaption(r.path(0, answers)));
}

TEST(OutputRun, NoAtAnyQuestionEndsTheRunWithNothingWrittenOrHidden) {
    const AnswerTable& answers = docwizardtest::documentCase("full").answers;
    // The refusal moves through all five places. With refused = 2 the script is Yes, Yes, No,
    // three boxes appear, and files 0 and 1 keep their old contents although they were agreed to.
    for (int refused = 0; refused < 5; ++refused) {
        SCOPED_TRACE(refused);
        RunInTempFolder r;
        for (int target = 0; target < 5; ++target) {
            // Different contents for each target, so that one file written over another would be
            // noticed too.
            writeFile(r.path(target, answers), "old " + QByteArray::number(target));
        }
        for (int i = 0; i < refused; ++i) {
            r.box.then(Answer::Yes);
        }
        r.box.then(Answer::No);
        r.run(answers);
        EXPECT_EQ(r.box.shown().size(), std::size_t(refused + 1)) << "no box after the No";
        EXPECT_TRUE(r.screen.events().empty());
        EXPECT_FALSE(r.end.ended());
        for (int target = 0; target < 5; ++target) {
            EXPECT_EQ(testsupport::readFile(r.path(target, answers)), "old " + QByteArray::number(target));
        }
        EXPECT_EQ(filesIn(r.dir.path()).size(), 5);
    }
}

// The question depends on the file being there, not on its option. No ReadMe exists, so the usage
// file's question is the first, and its No ends the run before anything is created.
TEST(OutputRun, NoForAUsageFileThatWillNotBeWrittenStillStopsBeforeTheReadMe) {
    RunInTempFolder r;
    const AnswerTable& answers = docwizardtest::documentCase("caution").answers; // all options 0
    writeFile(r.path(1, answers), "usage");
    r.box.then(Answer::No);
    r.run(answers);
    ASSERT_EQ(r.box.shown().size(), 1u);
    EXPECT_EQ(r.box.shown()[0].text, question(r.path(1, answers)));
    EXPECT_EQ(filesIn(r.dir.path()), QStringList{textFileName(1)});
    EXPECT_TRUE(r.screen.events().empty());
}

// Creating "ReadMe.txt" fails after the panel has gone; Label1 is not touched, since the caption
// is set only once the document is open.
TEST(OutputRun, AFolderThatCannotBeWrittenShowsTheFailureBox) {
    for (const Answer answer : {Answer::Retry, Answer::Cancel}) {
        SCOPED_TRACE(answer == Answer::Retry ? "Retry" : "Cancel");
        testsupport::ReadOnlyFolder dir;
        if (!dir.lock()) {
            GTEST_SKIP() << "no way to make a folder read-only here";
        }
        // Built by hand and not with RunInTempFolder, because the folder has to be one that can be
        // locked.
        ScriptedMessageBox box;
        testsupport::RecordingProgramEnd end;
        RecordingScreen screen(dir.path());
        box.then(answer);
        docwizard::runOutput(docwizardtest::documentCase("full").answers,
                             QDir::toNativeSeparators(dir.path()), box, end, screen);
        ASSERT_EQ(box.shown().size(), 1u) << "no closing box";
        expectFailureBox(box.shown()[0], QStringLiteral("ReadMe.txt"));
        EXPECT_EQ(screen.kinds(), QStringList{"hide"});
        // The reply to the failure box decides how the run ends: Cancel calls the program's end
        // once, Retry simply returns to the window.
        EXPECT_EQ(end.calls(), answer == Answer::Cancel ? 1 : 0);
        dir.unlock();
        EXPECT_TRUE(filesIn(dir.path()).isEmpty());
    }
}

// Replacing goes through a save file: when the new ReadMe cannot be created next to the old one,
// the old one stays whole, even though it is itself writable.
TEST(OutputRun, AReplacementThatCannotBeMadeLeavesTheOldDocument) {
    testsupport::ReadOnlyFolder dir;
    // The old document has to be put in before the lock, after which no file can be created here.
    dir.addFile("ReadMe.txt", "the old ReadMe\r\n");
    if (!dir.lock()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    ScriptedMessageBox box;
    testsupport::RecordingProgramEnd end;
    RecordingScreen screen(dir.path());
    // Yes answers the overwrite question and Retry the failure that follows, so the failure box is
    // at index 1.
    box.then(Answer::Yes).then(Answer::Retry);
    docwizard::runOutput(docwizardtest::documentCase("caution").answers, QDir::toNativeSeparators(dir.path()),
                         box, end, screen);
    ASSERT_EQ(box.shown().size(), 2u);
    expectFailureBox(box.shown()[1], QStringLiteral("ReadMe.txt"));
    dir.unlock();
    EXPECT_EQ(testsupport::readFile(dir.filePath("ReadMe.txt")), "the old ReadMe\r\n");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"ReadMe.txt"});
}

// The history cannot be created (a folder has its name): the ReadMe and the usage file stay as
// written, and nothing half-made is left behind.
TEST(OutputRun, AFailureOnALaterDocumentKeepsTheFinishedOnes) {
    RunInTempFolder r;
    const AnswerTable& answers = docwizardtest::documentCase("full").answers;
    ASSERT_TRUE(QDir(r.dir.path()).mkdir(textFileName(2)));
    // A single answer is enough: a folder bearing the document's name raises no overwrite question
    // and is noticed only when the document is to be created.
    r.box.then(Answer::Retry);
    r.run(answers);
    ASSERT_EQ(r.box.shown().size(), 1u);
    expectFailureBox(r.box.shown()[0], textFileName(2));
    EXPECT_FALSE(r.end.ended());
    // The second progress belongs to the usage file. The history gets none, because its caption
    // would be set only after it had been opened.
    EXPECT_EQ(r.screen.kinds(), (QStringList{"hide", "progress", "progress"}));
    EXPECT_EQ(r.screen.events().back().caption, progressCaption(r.path(1, answers)));
    // The last name is the folder made above, not a document; filesIn lists folders too.
    EXPECT_EQ(filesIn(r.dir.path()), (QStringList{"ReadMe.txt", textFileName(1), textFileName(2)}));
    EXPECT_TRUE(docwizardtest::sameBytes(testsupport::readFile(r.path(0, answers)),
                                         docwizardtest::readFixture("full", 0)));
    EXPECT_TRUE(docwizardtest::sameBytes(testsupport::readFile(r.path(1, answers)),
                                         docwizardtest::readFixture("full", 1)));
}

// A full disk (a file size limit on the process): the document being written keeps its old bytes,
// the failure box names the system's reason, and no closing box claims success. Small documents
// fit a write buffer whole; the large usage file does not.
TEST(OutputRun, ADocumentThatDoesNotFitOnTheDiskKeepsItsOldBytesAndTheRunSaysWhy) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    struct Row {
        const char* what;
        // In bytes, and applied to each file the run writes, not to their sum.
        qint64 limit;
        int failing; // the target that fails; those before it are written
    };
    AnswerTable large = docwizardtest::documentCase("full").answers;
    // 300000 characters of two bytes each, plus the line break, make 600002 bytes. The limit of
    // 256 << 10 is 262144 bytes, so the usage file is cut partway while the ReadMe before it still
    // fits.
    large.TD[21] = QString(300000, QChar(u'説')) + QStringLiteral("\r\n"); // about 600 kB in Shift_JIS
    const Row rows[] = {
        {"small, nothing fits", 0, 0}, {"small, cut", 400, 0}, {"large usage file", 256 << 10, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RunInTempFolder r;
        const AnswerTable& answers = row.failing == 1 ? large : docwizardtest::documentCase("full").answers;
        const QString failing = r.path(row.failing, answers);
        const QByteArray old = "the old document\r\n";
        writeFile(failing, old);
        // The run takes place under the limit and its findings come back as one joined report: the
        // text of each box, then the number of calls to the program's end. The expectations are
        // made outside, on that report and on the files.
        const testsupport::ChildOutcome outcome = testsupport::runWithFileSizeLimit(row.limit, [&] {
            r.box.then(Answer::Yes).then(Answer::Retry);
            r.run(answers);
            QStringList report;
            for (const testsupport::ShownBox& shown : r.box.shown()) {
                report << shown.text;
            }
            report << QString::number(r.end.calls());
            return testsupport::joinReport(report);
        });
        // By default, writing past the limit raises a signal that kills the process. Such a death
        // stops the test here, before the report is read.
        ASSERT_TRUE(outcome.exitedNormally);
        // Exactly three entries: the question, the failure with the path and the system's text for
        // EFBIG, and "0" because Retry does not end the program. A closing box would add a fourth.
        EXPECT_EQ(testsupport::splitReport(outcome.report),
                  (QStringList{question(failing),
                               docwizard::failureBoxText(
                                   failing + QStringLiteral(": ") +
                                   QString::fromLocal8Bit(std::generic_category().message(EFBIG))),
                               "0"}));
        EXPECT_EQ(testsupport::readFile(failing), old);
        QStringList expected{targetFileName(row.failing, answers)};
        if (row.failing == 1) {
            // The large text leaves the ReadMe as it is in the fixture, since with a separate
            // usage file the ReadMe only points to it.
            EXPECT_TRUE(docwizardtest::sameBytes(testsupport::readFile(r.path(0, answers)),
                                                 docwizardtest::readFixture("full", 0)));
            expected << "ReadMe.txt";
        }
        expected.sort();
        EXPECT_EQ(filesIn(r.dir.path()), expected) << "nothing half-made left behind";
    }
}

// A character code page 932 cannot hold would turn into "?" in a published document: the run
// names it and the document, and stops before any question, any file and any change on screen.
TEST(OutputRun, ACharacterShiftJisCannotHoldStopsTheRunBeforeAnything) {
    // Each row puts value into TD[answer] and chooses documents through options. In the third row
    // "Zoë" goes into TD[23] with only the homepage chosen, so the message must name target 4 and
    // U+00EB, and the Cancel must end the program once.
    struct Row {
        int answer;
        const char* value;
        std::array<int, 4> options;
        int namedTarget;
        const char* code;
        Answer reply;
    };
    const Row rows[] = {
        {0, "naïve", {1, 1, 1, 1}, 0, "U+00EF", Answer::Retry},
        // Only in the usage file: the ReadMe carries the pointer line instead.
        {21, "カフェ☕", {1, 0, 0, 0}, 1, "U+2615", Answer::Retry},
        {23, "Zoë", {0, 0, 0, 1}, 4, "U+00EB", Answer::Cancel},
        {22, "😀", {0, 1, 0, 0}, 2, "U+1F600", Answer::Retry},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        RunInTempFolder r;
        AnswerTable answers = docwizardtest::documentCase("full").answers;
        answers.TD[rows[i].answer] = QString::fromUtf8(rows[i].value);
        answers.OptionFlags = rows[i].options;
        // An existing ReadMe would normally raise a question. That the one box shown is the
        // failure proves that the characters are checked first.
        writeFile(r.path(0, answers), "old");
        r.box.then(rows[i].reply);
        r.run(answers);
        ASSERT_EQ(r.box.shown().size(), 1u) << "no overwrite question first";
        // The code is that of the whole character: "😀" takes two UTF-16 units in a QString but
        // must be reported as U+1F600, not as one of its halves.
        expectFailureBox(r.box.shown()[0], QString::fromLatin1(rows[i].code));
        EXPECT_TRUE(r.box.shown()[0].text.contains(r.path(rows[i].namedTarget, answers)));
        EXPECT_TRUE(r.screen.events().empty()) << "the panel stays for another choice";
        EXPECT_EQ(r.end.calls(), rows[i].reply == Answer::Cancel ? 1 : 0);
        EXPECT_EQ(filesIn(r.dir.path()), QStringList{"ReadMe.txt"});
        EXPECT_EQ(testsupport::readFile(r.path(0, answers)), "old");
    }
}

// Text typed on Linux or macOS: the JIS forms of seven characters go out as Windows writes them,
// beside Windows' own forms; a yen sign, which as 5C would come back as a backslash, is refused.
TEST(OutputRun, TextTypedOnAnySystemIsWrittenAsWindowsWritesIt) {
    RunInTempFolder r;
    AnswerTable answers = docwizardtest::documentCase("full").answers;
    // Seven JIS forms, a full-width slash as divider, the seven Windows forms in the same order,
    // then a backslash, a tilde and the control character 1A, which must pass through as single
    // bytes.
    answers.TD[0] = QString::fromUtf8("〜‖−¢£¬—／～∥－￠￡￢―\\~\x1a");
    r.box.then(Answer::Ok).then(Answer::Ok);
    r.run(answers);
    expectClosingBoxes(r.box, 0);
    // Two bytes for each of the seven characters. The same 14 bytes are expected on both sides of
    // the slash, which shows that either form of a character ends up as one and the same code.
    const QByteArray windows("\x81\x60\x81\x61\x81\x7c\x81\x91\x81\x92\x81\xca\x81\x5c");
    EXPECT_TRUE(
        testsupport::readFile(r.path(0, answers)).contains(windows + "\x81\x5e" + windows + "\\~\x1a"));
}

TEST(OutputRun, AYenSignIsRefusedRatherThanWrittenAsABackslash) {
    for (const char* value : {"価格¥500", "‾"}) {
        SCOPED_TRACE(value);
        RunInTempFolder r;
        AnswerTable answers = docwizardtest::documentCase("full").answers;
        answers.TD[0] = QString::fromUtf8(value);
        r.box.then(Answer::Retry);
        r.run(answers);
        ASSERT_EQ(r.box.shown().size(), 1u);
        // The box has to show the character itself as well as its code, so the expected text is
        // picked by which of the two values is being tried.
        expectFailureBox(r.box.shown()[0], QString::fromUtf8(value).contains(u'¥')
                                               ? QStringLiteral("「¥」(U+00A5)")
                                               : QStringLiteral("「‾」(U+203E)"));
        EXPECT_TRUE(filesIn(r.dir.path()).isEmpty());
    }
}

TEST(OutputRun, ACharacterOnlyInADocumentNotChosenIsNoObstacle) {
    RunInTempFolder r;
    AnswerTable answers = docwizardtest::documentCase("caution").answers; // all options 0
    // The check goes by the texts of the chosen documents and not by the answers, so with all
    // options at 0 neither this name nor the next answer stands in the way.
    answers.TD[23] = QStringLiteral("Zoë");                               // shown on the homepage only
    answers.TD[25] = QStringLiteral("Café");                              // shown in no document at all
    r.box.then(Answer::Ok).then(Answer::Ok);
    r.run(answers);
    expectClosingBoxes(r.box, 0);
    EXPECT_EQ(filesIn(r.dir.path()), QStringList{"ReadMe.txt"});
}

// The file number names the homepage; it must not take it out of the chosen folder or make a
// name Windows refuses.
TEST(OutputRun, AFileNumberThatIsNoPlainFileNameStopsTheHomepage) {
    // Separators, drive colons, wildcards, a pipe and a control character. "." and ".." are
    // refused as well, though with the ending they would give "..htm" and "...htm": the answer is
    // judged by itself, not just as part of the finished name.
    const char* const values[] = {"../escape", "sub/page", "a\\b", "..",  ".",
                                  "a:b",       "a?b",      "a*b",  "a|b", "a\tb"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        QTemporaryDir parent;
        const QString folder = parent.filePath("docs");
        // The subfolder exists so that "sub/page" would be a path that could really be written;
        // without it a failure to create the file would hide whether the name was refused.
        ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
        ScriptedMessageBox box;
        testsupport::RecordingProgramEnd end;
        RecordingScreen screen(folder);
        AnswerTable answers = docwizardtest::documentCase("full").answers;
        answers.TD[1] = QString::fromUtf8(value);
        box.then(Answer::Retry);
        docwizard::runOutput(answers, QDir::toNativeSeparators(folder), box, end, screen);
        ASSERT_EQ(box.shown().size(), 1u);
        expectFailureBox(box.shown()[0], QStringLiteral("ファイルナンバー"));
        EXPECT_TRUE(screen.events().empty());
        EXPECT_FALSE(end.ended());
        // Three places are searched: the chosen folder, its subfolder for "sub/page" and the
        // parent for "../escape". Only the folders made above may be found.
        EXPECT_EQ(filesIn(folder), QStringList{"sub"});
        EXPECT_TRUE(filesIn(folder + "/sub").isEmpty());
        EXPECT_EQ(filesIn(parent.path()), QStringList{"docs"});
    }
}

TEST(OutputRun, AnyFileNumberWillDoWhenNoHomepageIsWritten) {
    RunInTempFolder r;
    AnswerTable answers = docwizardtest::documentCase("full").answers;
    answers.TD[1] = QStringLiteral("QL/0042");
    // Flag 2 alone chooses the registration form, target 3. No file is named after the number, so
    // its slash matters to nobody and the ReadMe prints it as it stands.
    answers.OptionFlags = {0, 0, 1, 0};
    r.box.then(Answer::Ok).then(Answer::Ok);
    r.run(answers);
    expectClosingBoxes(r.box, 0);
    EXPECT_EQ(filesIn(r.dir.path()), (QStringList{"ReadMe.txt", textFileName(3)}));
    EXPECT_TRUE(testsupport::readFile(r.path(0, answers)).contains("QL/0042"));
}

} // namespace

namespace {

// A folder whose absolute path is `length` bytes long, made of parts the file system takes.
QString folderOfLength(const QTemporaryDir& base, qsizetype length) {
    QString path = base.path();
    // Each turn adds a slash and up to 200 letters, below the 255 bytes allowed for one name. From
    // a base path of 20 to a length of 4075, 20 full parts reach 4040, and the last part gets 4075
    // - 4040 - 1 = 34 letters, the 1 being its slash.
    while (path.size() < length) {
        const qsizetype part = std::min<qsizetype>(200, length - path.size() - 1);
        // At least one letter, so that no part is empty and the loop moves on. If a single byte is
        // missing, the path ends one longer than asked.
        path += QLatin1Char('/') + QString(std::max<qsizetype>(part, 1), QLatin1Char('d'));
    }
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

} // namespace

// A name or a path the system cannot take is found with the other checks, before a question and
// before the first document replaces its file: nothing is written, the old files stay.
TEST(OutputRun, ANameOrPathTooLongForTheSystemStopsTheRunBeforeAnything) {
#ifdef _WIN32
    GTEST_SKIP() << "the limits here are Linux's (255 bytes a name, PATH_MAX); Windows' own are tested in "
                    "WindowsPathLimits";
#endif
    QTemporaryDir base;
    // The two middle cases sit on either side of the name limit: 244 digits, 4 for ".htm" and 7
    // for the temporary ending make 255, which is allowed, and 245 digits make 256.
    const struct {
        const char* name;
        QString fileNumber;
        // With 4075 the ReadMe still fits: a slash, its 10 bytes and the ending of 7 make 4093.
        // The usage file's name has 16 bytes in UTF-8 and comes to 4099, past Linux's PATH_MAX of
        // 4096.
        qsizetype folderLength; // 0: a short folder
        const char* mentioned;  // the document named in the message
    } cases[] = {
        {"300-character file number", QString(300, QLatin1Char('9')), 0, ".htm"},
        // The new file is written as "<name>.XXXXXX" first, so seven bytes less than NAME_MAX.
        {"248 bytes are still a name", QString(244, QLatin1Char('9')), 0, nullptr},
        {"249 bytes are not", QString(245, QLatin1Char('9')), 0, ".htm"},
        {"the usage file's path beyond PATH_MAX", QStringLiteral("12345"), 4075, "使用方法.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunInTempFolder r;
        // Replaced before the first use of path(), so the old ReadMe, the run and the expectations
        // all refer to the long folder.
        if (c.folderLength > 0) {
            r.folder = QDir::toNativeSeparators(folderOfLength(base, c.folderLength));
        }
        AnswerTable answers = docwizardtest::documentCase("full").answers;
        answers.TD[1] = c.fileNumber;
        const QByteArray old = "the old ReadMe\r\n";
        writeFile(r.path(0, answers), old);
        // No document to mention marks the case that must succeed. The old ReadMe brings one
        // question, so the closing boxes start at index 1.
        if (!c.mentioned) {
            r.box.then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
            r.run(answers);
            expectClosingBoxes(r.box, 1);
            EXPECT_TRUE(QFile::exists(r.path(4, answers)));
            continue;
        }
        r.box.then(Answer::Retry);
        r.run(answers);
        ASSERT_EQ(r.box.shown().size(), 1u) << "no overwrite question";
        expectFailureBox(r.box.shown()[0], QString::fromUtf8(c.mentioned));
        // The system's own words for ENAMETOOLONG ("File name too long").
        EXPECT_TRUE(r.box.shown()[0].text.contains(qt_error_string(ENAMETOOLONG)))
            << r.box.shown()[0].text.toStdString();
        EXPECT_TRUE(r.screen.events().empty()) << "the panel stays";
        EXPECT_EQ(testsupport::readFile(r.path(0, answers)), old);
        EXPECT_EQ(QDir(r.folder).entryList(QDir::Files), QStringList{"ReadMe.txt"});
        EXPECT_FALSE(r.end.ended());
    }
}

namespace {

// The writer's part of the run, one document at a time: what the checks pass is what reaches the
// file, and nothing else does.
std::vector<docwizard::Document> oneDocument(const QString& path, const QString& text) {
    // One document as target 0 with the given path and text. Tests that write it pass the vector
    // through checkDocuments first and hand over the element afterwards; keep that order in new
    // ones.
    return {docwizard::Document{0, path, text, false, {}}};
}

TEST(WriteDocument, LinesEndWithCrLfAndValuesStayAsGiven) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("履歴.txt"));
    // Each writeLine adds one CR LF, whatever the value holds. The empty line becomes a bare
    // break, and the third value, which already ends in one, is followed by another.
    platform::LineBuffer lines;
    lines.writeLine(QString::fromUtf8("  あ ,\"x\"  "));
    lines.writeLine(QString());
    lines.writeLine(QString::fromUtf8("一\r\n二\r\n")); // a value with breaks of its own
    std::vector<docwizard::Document> documents = oneDocument(path, lines.text());
    ASSERT_TRUE(docwizard::checkDocuments(AnswerTable{}, documents).ok());
    const platform::Result<> written = docwizard::writeDocument(documents[0], nullptr);
    ASSERT_TRUE(written.ok()) << written.message().toStdString();
    // Leading and trailing spaces, the comma and the quotes come through untouched, and the
    // characters outside ASCII take two bytes each.
    EXPECT_EQ(testsupport::readFile(path),
              QByteArray("  \x82\xa0 ,\"x\"  \r\n\r\n\x88\xea\r\n\x93\xf1\r\n\r\n"));
}

TEST(WriteDocument, AnEmptyDocumentIsAnEmptyFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ReadMe.txt");
    writeFile(path, "old contents");
    std::vector<docwizard::Document> documents = oneDocument(path, QString());
    ASSERT_TRUE(docwizard::checkDocuments(AnswerTable{}, documents).ok());
    ASSERT_TRUE(docwizard::writeDocument(documents[0], nullptr).ok());
    // An empty text is still written: the old contents must go, not stay because there was nothing
    // to put in their place.
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(WriteDocument, AnUnmappableCharacterIsRefusedByNameBeforeTheOldFileIsTouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ReadMe.txt");
    writeFile(path, "old\r\n");
    // The character stands in the second of three lines, so text that could be encoded comes both
    // before and after it.
    std::vector<docwizard::Document> documents =
        oneDocument(path, QString::fromUtf8("fine\r\nna\u00efve\r\nafter\r\n"));
    const platform::Result<> checked = docwizard::checkDocuments(AnswerTable{}, documents);
    ASSERT_FALSE(checked.ok());
    EXPECT_TRUE(checked.message().contains(QStringLiteral("U+00EF"))) << checked.message().toStdString();
    // writeDocument is not called here: the check alone must neither touch the old file nor create
    // another beside it.
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ReadMe.txt"}) << "no temporary file left";
}

TEST(WriteDocument, AFolderThatCannotBeWrittenFailsWithTheSystemsMessage) {
    testsupport::ReadOnlyFolder dir;
    dir.addFile("ReadMe.txt", "old");
    if (!dir.lock()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    std::vector<docwizard::Document> documents =
        oneDocument(dir.filePath("ReadMe.txt"), QStringLiteral("x\r\n"));
    // The check passes in the locked folder, so the error below comes from the attempt to write.
    ASSERT_TRUE(docwizard::checkDocuments(AnswerTable{}, documents).ok());
    const platform::Result<> written = docwizard::writeDocument(documents[0], nullptr);
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.message().contains("ReadMe.txt")) << written.message().toStdString();
    dir.unlock();
    EXPECT_EQ(testsupport::readFile(dir.filePath("ReadMe.txt")), QByteArray("old"));
}

} // namespace
