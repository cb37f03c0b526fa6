// The output run as a user meets it: 23 OKs through the wizard with answers given in an earlier
// run (a temporary settings store), the destination opened in Dir1, OK at step 23.
#include "DocumentCases.h"
#include "RunChecks.h"

#include "Form1.h"

#include "Drives.h"
#include "QSettingsStore.h"
#include "ShiftJis.h"

#include "ReadOnlyFolder.h"
#include "RecordingProgramEnd.h"
#include "ScriptedMessageBox.h"
#include "TempSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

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

// Joins the flags with no separator, so {0, 0, 1, 1} becomes "0011". The place in the string is
// the flag's index, which holds as long as each flag is a single digit.
QString digits(const auto& flags) {
    QString text;
    for (int f : flags) {
        text += QString::number(f);
    }
    return text;
}

// What an earlier run of the wizard left in the store for these answers.
void storeAnswers(platform::SettingsStore& store, const AnswerTable& answers) {
    // Entry 15 is left out of the loop because it has no plain "TD(15)" key: it goes under two
    // keys of its own below, the payment flags as digits and the text beside them.
    for (int k = 0; k <= 29; ++k) {
        if (k != 15) {
            testsupport::saveNow(store, QStringLiteral("TD(%1)").arg(k), answers.TD[k]);
        }
    }
    testsupport::saveNow(store, QStringLiteral("TD(15)_1"), digits(answers.PaymentFlags));
    testsupport::saveNow(store, QStringLiteral("TD(15)_2"), answers.TD[15]);
    // The four option flags share the key that follows the last answer. The same digit form is
    // read back after a run, as "0000" when the user has cleared them all.
    testsupport::saveNow(store, QStringLiteral("TD(30)"), digits(answers.OptionFlags));
}

// The process's current folder is where Dir1 starts; it is put back afterwards.
class CurrentFolder {
public:
    // m_old is filled in the initialiser list, before the body changes the folder; the other way
    // round the old folder would be lost.
    explicit CurrentFolder(const QString& folder) : m_old(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

// One fresh window at step 23, its folder list started in the parent of `destination`.
class Wizard {
public:
    // The members are built before this body runs, so the process already stands in the parent
    // folder when Form1 is made: for ".../docs" absolutePath() gives the folder that holds "docs",
    // and Dir1 can show a row for it. The answers go into the store before the form exists, so
    // that they are there whenever the form reads them.
    Wizard(const AnswerTable& answers, const QString& destination)
        : m_current(QFileInfo(destination).absolutePath()) {
        storeAnswers(m_store, answers);
        form = std::make_unique<docwizard::Form1>(m_store, box, end, m_drives);
        form->show();
        // These clicks only walk to the last step. The next click on the same button starts the
        // output run, so a test scripts its box answers between the constructor and that click.
        for (int i = 0; i < 23; ++i) {
            ok()->click();
        }
        // EXPECT and not ASSERT, since gtest's fatal assertions need a function that returns void
        // and a constructor is none. A failure is recorded and the test goes on.
        EXPECT_EQ(form->stepIndex(), 23);
        openInDir1(destination);
    }

    QPushButton* ok() const { return widget<QPushButton>("Command1"); }
    QLabel* label1() const { return widget<QLabel>("Label1"); }
    QCheckBox* option(int i) const { return widget<QCheckBox>(QStringLiteral("Check2(%1)").arg(i)); }
    // Looks the widget up by object name and type at any depth below the form; array members carry
    // their index in the name, as in "Check2(0)". A miss records the name as a failure but still
    // returns null to the caller.
    template <typename W> W* widget(const QString& name) const {
        W* w = form->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Two widgets stand for the whole panel. isVisible() also answers false when a parent is
    // hidden, so this is false once the window itself has been closed.
    bool panelShown() const { return option(0)->isVisible() && widget<QWidget>("Dir1")->isVisible(); }
    // Reads through the same store object the form was given, so it sees what the form has saved
    // and not just what storeAnswers put there.
    QString storeValue(const char* key) const { return m_store.get(QString::fromLatin1(key)); }

    // As the user does it: highlight the folder's row in Dir1 and press Enter on it.
    void openInDir1(const QString& folder) {
        auto* list = widget<QTreeWidget>("Dir1.list");
        const QString wanted = QDir::cleanPath(folder);
        QTreeWidgetItem* row = nullptr;
        // Walks the rows at every depth and compares the path kept in the row's user data, not its
        // label. Both sides pass through cleanPath, so a trailing slash or a "." in one of them
        // makes no difference.
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            if (QDir::cleanPath((*it)->data(0, Qt::UserRole).toString()) == wanted) {
                row = *it;
            }
        }
        ASSERT_NE(row, nullptr) << "no row for " << wanted.toStdString();
        list->setCurrentItem(row);
        // sendEvent runs the handler before it returns and does not take the event over, which is
        // why the event may live on the stack.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &enter);
        // Covers the 23 steps as well, as nothing clears the box before this point. Tests can
        // therefore count the boxes of the output run from index 0.
        ASSERT_EQ(box.shown().size(), 0u);
    }

    testsupport::ScriptedMessageBox box;
    testsupport::RecordingProgramEnd end;

private:
    testsupport::TempSettings m_settings; // before the store, so that the store lands in it
    platform::QSettingsStore m_store{QStringLiteral("Vantoki"), QStringLiteral("Quillet")};
    platform::SystemDrives m_drives;
    // Goes right after the form, and before the caller's temporary folder, since tests declare the
    // folder first and the Wizard second. The process has then left the folder by the time it is
    // deleted; Windows does not remove a folder that is some process's current one.
    CurrentFolder m_current;

public:
    // Last, so that the window goes before everything it refers to.
    std::unique_ptr<docwizard::Form1> form;
};

// A destination folder "docs" inside a fresh temporary folder.
struct Destination {
    // Must stay above path, whose initialiser uses it. It also owns the folder on disk, which
    // disappears with this object.
    QTemporaryDir parent;
    QString path = parent.filePath(QStringLiteral("docs"));
    Destination() { QDir().mkpath(path); }
    // The message boxes and Label1 show paths with the system's own separators, so expected texts
    // have to be built the same way.
    QString native(const QString& name) const {
        return QDir::toNativeSeparators(path) + QDir::separator() + name;
    }
    // Folders and hidden entries are listed too, so that a leftover of any kind breaks the
    // comparison with the expected names.
    QStringList files() const {
        return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                    QDir::Name);
    }
};

// Which documents a case should produce is read from its fixtures: a target without one must not
// appear in the folder. The two scripted OKs answer the closing boxes.
TEST(OutputRunOnForm1, TheLastOkWritesTheDocumentsByteForByteAndEndsTheProgram) {
    for (const auto& c : docwizardtest::documentCases()) {
        SCOPED_TRACE(c.name);
        Destination dest;
        Wizard wizard(c.answers, dest.path);
        wizard.box.then(Answer::Ok).then(Answer::Ok);
        wizard.ok()->click();

        QStringList expected;
        for (int target = 0; target < 5; ++target) {
            if (docwizardtest::hasFixture(c.name, target)) {
                expected << targetFileName(target, c.answers);
                EXPECT_TRUE(docwizardtest::sameBytes(
                    testsupport::readFile(dest.native(targetFileName(target, c.answers))),
                    docwizardtest::readFixture(c.name, target)))
                    << docwizardtest::fixtureFileName(target);
            }
        }
        // The loop collects names in target order, while files() sorts by name: the homepage is
        // target 4 and comes last in the loop, yet "12345.htm" sorts before "ReadMe.txt".
        expected.sort();
        EXPECT_EQ(dest.files(), expected);
        expectClosingBoxes(wizard.box, 0);
        EXPECT_FALSE(wizard.form->isVisible()) << "the window is closed, which ends the program";
        EXPECT_FALSE(wizard.end.ended());
    }
}

// All five files exist, so each target has a question to ask. Yes, Yes, No must stop at the third
// box, and the two files already agreed to must still hold "old": no writing starts until the last
// question is answered.
TEST(OutputRunOnForm1, AsksInOrderAndANoAtALaterQuestionWritesNothing) {
    const AnswerTable& answers = docwizardtest::documentCase("full").answers;
    Destination dest;
    for (int target = 0; target < 5; ++target) {
        writeFile(dest.native(targetFileName(target, answers)), "old");
    }
    Wizard wizard(answers, dest.path);
    wizard.box.then(Answer::Yes).then(Answer::Yes).then(Answer::No);
    wizard.ok()->click();

    ASSERT_EQ(wizard.box.shown().size(), 3u);
    for (int target = 0; target < 3; ++target) {
        EXPECT_EQ(wizard.box.shown()[target].text,
                  dest.native(targetFileName(target, answers)) + " を上書きしますか?");
        EXPECT_EQ(wizard.box.shown()[target].buttons, Buttons::YesNo);
        EXPECT_EQ(wizard.box.shown()[target].icon, Icon::Critical);
    }
    for (int target = 0; target < 5; ++target) {
        EXPECT_EQ(testsupport::readFile(dest.native(targetFileName(target, answers))), "old");
    }
    EXPECT_TRUE(wizard.form->isVisible());
    EXPECT_TRUE(wizard.panelShown());
    EXPECT_EQ(wizard.label1()->text(), QStringLiteral("最終設定"));

    // Another OK starts again from the beginning and asks all five.
    wizard.box.clear();
    wizard.box.then(Answer::Yes).then(Answer::Yes).then(Answer::Yes).then(Answer::Yes).then(Answer::Yes);
    wizard.box.then(Answer::Ok).then(Answer::Ok);
    wizard.ok()->click();
    // Five overwrite questions and two closing boxes. The earlier Yes answers are not remembered.
    EXPECT_EQ(wizard.box.shown().size(), 7u);
    EXPECT_TRUE(docwizardtest::sameBytes(testsupport::readFile(dest.native(textFileName(0))),
                                         docwizardtest::readFixture("full", 0)));
    EXPECT_FALSE(wizard.form->isVisible());
}

TEST(OutputRunOnForm1, WithEveryOptionClearOnlyTheReadMeIsWritten) {
    const AnswerTable& answers = docwizardtest::documentCase("full").answers;
    Destination dest;
    Wizard wizard(answers, dest.path);
    // Option i decides about target i + 1, so these four cover the usage file, the history, the
    // registration form and the homepage. The ReadMe has no option and is written in each
    // completed run.
    for (int i = 0; i < 4; ++i) {
        wizard.option(i)->setChecked(false);
    }
    wizard.box.then(Answer::Ok).then(Answer::Ok);
    wizard.ok()->click();
    EXPECT_EQ(dest.files(), QStringList{"ReadMe.txt"});
    // With no separate files the ReadMe carries the usage and history texts themselves.
    const QByteArray readMe = testsupport::readFile(dest.native(textFileName(0)));
    // The file holds Shift_JIS bytes, so the answers are encoded before the search.
    EXPECT_TRUE(readMe.contains(platform::ShiftJis::encode(answers.TD[21]).bytes));
    EXPECT_TRUE(readMe.contains(platform::ShiftJis::encode(answers.TD[22]).bytes));
    expectClosingBoxes(wizard.box, 0); // the caution about the homepage also when none was written
    EXPECT_EQ(wizard.storeValue("TD(30)"), "0000");
}

// The homepage cannot be created (a folder has its name), so the failure box comes up while it is
// being written: Label1 still names the ReadMe, in 12 points, after the registration form.
TEST(OutputRunOnForm1, Label1NamesTheReadMeWhileTheFormAndTheHomepageAreWritten) {
    const AnswerTable& answers = docwizardtest::documentCase("inline").answers; // options 0, 0, 1, 1
    Destination dest;
    ASSERT_TRUE(QDir(dest.path).mkdir(targetFileName(4, answers)));
    Wizard wizard(answers, dest.path);
    // Taken before the run, so that the comparison further down shows that the run changed the
    // size and that 12 was not simply the designed one.
    const double designPoints = wizard.label1()->font().pointSizeF();
    wizard.box.then(Answer::Retry);
    wizard.ok()->click();

    ASSERT_EQ(wizard.box.shown().size(), 1u);
    expectFailureBox(wizard.box.shown()[0], targetFileName(4, answers));
    // The run hands its caption over with a "\r" between path and words; the label holds "\n" in
    // that place.
    EXPECT_EQ(wizard.label1()->text(), dest.native(textFileName(0)) + QStringLiteral("\nに書き込み実行中"));
    EXPECT_EQ(wizard.label1()->font().pointSizeF(), 12);
    EXPECT_NE(designPoints, 12);
    // Target 3 comes before the homepage, so it is complete although the run failed after it.
    EXPECT_TRUE(docwizardtest::sameBytes(testsupport::readFile(dest.native(textFileName(3))),
                                         docwizardtest::readFixture("inline", 3)));
    EXPECT_TRUE(wizard.form->isVisible());
    EXPECT_FALSE(wizard.panelShown());
    EXPECT_EQ(wizard.form->stepIndex(), 23);
}

TEST(OutputRunOnForm1, AFolderThatCannotBeWrittenAnsweredRetryOrCancel) {
    for (const Answer answer : {Answer::Retry, Answer::Cancel}) {
        SCOPED_TRACE(answer == Answer::Retry ? "Retry" : "Cancel");
        testsupport::ReadOnlyFolder dir;
        // Skipping leaves the whole test, not just this turn of the loop. Without the lock the run
        // would succeed and the single scripted answer would not fit.
        if (!dir.lock()) {
            GTEST_SKIP() << "no way to make a folder read-only here";
        }
        Wizard wizard(docwizardtest::documentCase("full").answers, dir.path());
        wizard.box.then(answer);
        wizard.ok()->click();

        ASSERT_EQ(wizard.box.shown().size(), 1u) << "no closing box";
        expectFailureBox(wizard.box.shown()[0], QStringLiteral("ReadMe.txt"));
        // Cancel in the failure box ends the program through the recorder, once; Retry returns to
        // the window and leaves the count at 0.
        EXPECT_EQ(wizard.end.calls(), answer == Answer::Cancel ? 1 : 0);
        if (answer == Answer::Retry) {
            EXPECT_TRUE(wizard.form->isVisible());
            EXPECT_EQ(wizard.form->stepIndex(), 23);
            EXPECT_FALSE(wizard.panelShown()) << "the panel stays hidden after Retry";
            EXPECT_EQ(wizard.label1()->text(), QStringLiteral("最終設定")) << "the ReadMe was never opened";
            // Another OK tries again, and fails again the same way.
            wizard.box.then(Answer::Retry);
            wizard.ok()->click();
            EXPECT_EQ(wizard.box.shown().size(), 2u);
        }
        dir.unlock();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// A character Shift_JIS cannot hold, typed on the panel: nothing is written and the panel stays,
// so that the user can mend it or leave out the document that shows it.
TEST(OutputRunOnForm1, ACharacterShiftJisCannotHoldIsReportedBeforeAnythingIsWritten) {
    const AnswerTable& answers = docwizardtest::documentCase("full").answers;
    Destination dest;
    Wizard wizard(answers, dest.path);
    // Changes the field on the panel and not the stored answer, so the run has to take its text
    // from the panel at the moment of the click.
    wizard.widget<QLineEdit>("Text2(0)")->setText(QStringLiteral("Zoë"));
    wizard.box.then(Answer::Retry);
    wizard.ok()->click();
    ASSERT_EQ(wizard.box.shown().size(), 1u);
    expectFailureBox(wizard.box.shown()[0], QStringLiteral("U+00EB"));
    EXPECT_TRUE(wizard.box.shown()[0].text.contains(dest.native(targetFileName(4, answers))));
    EXPECT_TRUE(dest.files().isEmpty());
    EXPECT_TRUE(wizard.panelShown());
    EXPECT_FALSE(wizard.end.ended());

    // The field still holds the same name. Leaving out the homepage, the one document that shows
    // it, is enough for the second OK to go through with the other four.
    wizard.option(3)->setChecked(false);
    wizard.box.then(Answer::Ok).then(Answer::Ok);
    wizard.ok()->click();
    EXPECT_EQ(dest.files(), (QStringList{"ReadMe.txt", textFileName(1), textFileName(2), textFileName(3)}));
    EXPECT_FALSE(wizard.form->isVisible());
}

TEST(OutputRunOnForm1, AFileNumberThatLeadsOutOfTheFolderIsRefused) {
    // A copy, because the table in documentCase is shared with the other tests.
    AnswerTable answers = docwizardtest::documentCase("full").answers;
    // The homepage is named after this answer, so joined to the folder it would land beside "docs"
    // as "QL-0042.htm". That is why the parent folder is searched too; only files are counted
    // there, as "docs" itself is expected.
    answers.TD[1] = QStringLiteral("../QL-0042");
    Destination dest;
    Wizard wizard(answers, dest.path);
    wizard.box.then(Answer::Cancel);
    wizard.ok()->click();
    ASSERT_EQ(wizard.box.shown().size(), 1u);
    expectFailureBox(wizard.box.shown()[0], QStringLiteral("ファイルナンバー「../QL-0042」"));
    EXPECT_EQ(wizard.end.calls(), 1);
    EXPECT_TRUE(dest.files().isEmpty());
    EXPECT_EQ(QDir(dest.parent.path()).entryList(QDir::Files).size(), 0)
        << "nothing beside the folder either";
}

} // namespace
