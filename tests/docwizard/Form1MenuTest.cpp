// The menu bar of Quillet's window: answer sets per title, the preview, and the keyboard habits
// and box placement that a user meets in the wizard.
#include "Form1Fixture.h"

#include "DocumentCases.h"
#include "RunChecks.h"

#include "ShiftJis.h"
#include "Steps.h"
#include "TitleSets.h"

#include "FileSizeLimit.h"
#include "ManualPages.h"
#include "QtMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using testsupport::Form1Fixture;

namespace {

using platform::Answer;

// Drives the window through its menu actions. A title command opens its dialog inside trigger(),
// which returns once the dialog is closed, so the helpers arm the handler first and trigger
// second. The other way round, nothing would press OK and the test would hang.
class Menu : public Form1Fixture {
protected:
    QAction* action(const char* name) const { return child<QAction>(QString::fromLatin1(name)); }

    // Through the title dialog: picks `title` in the list (or types it for 別名で保存), ticks
    // 「作者情報も読み込む」 when asked, and presses OK.
    static void chooseInDialog(const QString& title, bool withAuthor = false) {
        // The timer calls this handler after chooseInDialog() has returned, so both parameters are
        // captured by value; a reference to them would dangle by then.
        whenModal([title, withAuthor](QWidget* dialog) {
            // A titleName field marks the dialog that saves under a new name; without it, the
            // title is picked from the list.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("titleName"))) {
                name->setText(title);
            } else {
                auto* list = dialog->findChild<QListWidget*>(QStringLiteral("titleList"));
                const auto found = list->findItems(title, Qt::MatchExactly);
                // One exact match is demanded, so that asking for "A" cannot settle on a longer
                // title that merely begins with it.
                ASSERT_EQ(found.size(), 1) << title.toStdString();
                list->setCurrentItem(found[0]);
            }
            // Passed over where the dialog has no such box. Where it has one, the box must come up
            // unticked at each opening, so a tick from an earlier opening may not carry over.
            if (auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("withAuthor"))) {
                EXPECT_EQ(box->text(), QStringLiteral("作者情報も読み込む"));
                EXPECT_FALSE(box->isChecked()) << "the author's details stay unless asked";
                box->setChecked(withAuthor);
            }
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
    }
    void saveAs(const QString& title) {
        chooseInDialog(title);
        action("actionSaveAs")->trigger();
    }
    void open(const QString& title, bool withAuthor = false) {
        chooseInDialog(title, withAuthor);
        action("actionOpen")->trigger();
    }
    // Built anew at each call, because start() replaces the store object. The list therefore comes
    // from the store and not from anything the window remembers.
    QStringList titles() const { return docwizard::TitleSets(*store).titles(); }
};

TEST_F(Menu, FileGoAndHelpWithAccessKeysAndThePreviewAtEveryStep) {
    start();
    QStringList menus;
    for (QAction* menu : form->menuBar()->actions()) {
        menus << menu->text();
    }
    EXPECT_EQ(menus, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("移動(&G)"),
                                  QStringLiteral("ヘルプ(&H)")}));
    EXPECT_EQ(action("actionFacts")->text(), QStringLiteral("追加の情報(&I)…"));
    EXPECT_EQ(action("actionPreviousStep")->text(), QStringLiteral("前のステップ(&B)"));
    EXPECT_EQ(action("actionPreviousStep")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
    EXPECT_EQ(action("actionGoToStep")->text(), QStringLiteral("ステップへ移動(&S)…"));
    EXPECT_EQ(action("actionGoToStep")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    EXPECT_EQ(action("actionSaveAs")->text(), QStringLiteral("別名で保存(&A)…"));
    EXPECT_EQ(action("actionOpen")->text(), QStringLiteral("開く(&O)…"));
    EXPECT_EQ(action("actionDelete")->text(), QStringLiteral("削除(&D)…"));
    EXPECT_EQ(action("actionPreview")->text(), QStringLiteral("プレビュー(&P)"));
    EXPECT_EQ(action("actionPreview")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(action("actionQuit")->text(), QStringLiteral("終了(&X)"));
    EXPECT_EQ(action("actionAbout")->text(), QStringLiteral("Quilletについて(&A)"));
    // Goes through steps 0 to 23 with 23 presses of OK. None is made at step 23, where OK would
    // write the documents instead of moving on.
    for (int step = 0; step <= 23; ++step) {
        EXPECT_TRUE(action("actionPreview")->isEnabled()) << step;
        EXPECT_EQ(action("actionPreviousStep")->isEnabled(), step > 0) << step;
        if (step < 23) {
            ok();
        }
    }
    EXPECT_TRUE(messages.shown().empty());

    messages.then(Answer::Ok);
    action("actionAbout")->trigger();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Quillet")));
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Information);

    // isVisible() is false for a window that was never shown, so without this line the check after
    // the quit command would pass whatever the command did.
    form->show();
    action("actionQuit")->trigger();
    EXPECT_FALSE(form->isVisible()) << "終了 closes the window, which ends the program";
    EXPECT_EQ(messages.shown().size(), 1u) << "and asks nothing";
}

TEST_F(Menu, TwoTitlesSavedAndSwitchedRestartTheWizardWithTheirAnswers) {
    // Written before start(), so that the new window finds "Title A" in the store and offers it at
    // step 0.
    preset("TD(0)", "Title A");
    preset("TD(23)", "author of A");
    start();
    saveAs(QStringLiteral("A"));
    type(QStringLiteral("Title B"));
    ok();
    // Changes the author behind the window's back, through a store object of its own, hence the
    // new start(). The current answers are now "Title B" and "author now", while the set A keeps
    // "Title A" and "author of A".
    preset("TD(23)", "author now");
    start();
    saveAs(QStringLiteral("B"));
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(storeContents().at("TD(0)"), QStringLiteral("Title B")) << "saving leaves the current answers";

    // Opened from the last step, where a restart has the most to undo: the panel must go, the
    // one-line box must come back, and the step number and prompt must return to those of step 0.
    okUntil(23);
    messages.then(Answer::Yes); // replace the current answers?
    open(QStringLiteral("A"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("「A」")))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(messages.shown()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(form->stepIndex(), 0);
    EXPECT_EQ(label(QStringLiteral("Label2(0)"))->text(), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("Label1"))->text(), shown(docwizard::stepPrompt(0)));
    EXPECT_TRUE(line(QStringLiteral("Text1(0)"))->isVisibleTo(form.get()));
    EXPECT_FALSE(check("Check2", 0)->isVisibleTo(form.get()));
    EXPECT_EQ(inputText(), QStringLiteral("Title A"));
    // The box offers the title's answer at once, but the answer table takes it over when OK passes
    // the step. Until then TD[0] is empty although "Title A" is on the screen.
    EXPECT_EQ(form->answers().TD[0], QString()) << "nothing passed yet in the restarted wizard";
    EXPECT_EQ(storeContents().at("TD(23)"), QStringLiteral("author now")) << "the author's details stay";

    okUntil(23);
    EXPECT_EQ(line(QStringLiteral("Text2(0)"))->text(), QStringLiteral("author now"));
    messages.then(Answer::Yes);
    // With the author's details asked for, TD(23) changes from "author now" to "author of A"; the
    // opening before this one left it alone.
    open(QStringLiteral("A"), true);
    EXPECT_EQ(storeContents().at("TD(23)"), QStringLiteral("author of A"));
    EXPECT_EQ(form->stepIndex(), 0);

    // Opening a set equal to the current answers asks nothing.
    messages.clear();
    open(QStringLiteral("A"), true);
    EXPECT_TRUE(messages.shown().empty());
    // A No keeps everything as it was.
    messages.then(Answer::No);
    // Moves to step 1, so that a wizard left alone can be told from a restarted one, which would
    // stand at step 0.
    ok();
    open(QStringLiteral("B"), true);
    EXPECT_EQ(form->stepIndex(), 1);
    EXPECT_EQ(storeContents().at("TD(0)"), QStringLiteral("Title A"));
}

TEST_F(Menu, SavingUnderAnExistingNameAsksAndDeletingAsksFirst) {
    preset("TD(0)", "first");
    start();
    // A slash parts groups in a settings key, and the equals sign, the spaces and the Greek letter
    // are awkward in a settings file too. The checks below look the set up under the name that
    // groupOf() makes of this title.
    saveAs(QString::fromUtf8("作品/β = 1"));
    preset("TD(0)", "second");
    // preset() wrote through another store object, so the window is started again to have "second"
    // as its current answer while the saved set still holds "first".
    start();
    messages.then(Answer::No);
    saveAs(QString::fromUtf8("作品/β = 1"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(storeContents().at(docwizard::TitleSets::groupOf(QString::fromUtf8("作品/β = 1")) + "/TD(0)"),
              QStringLiteral("first"));
    // The same save again, now allowed: the set goes from "first" to "second", which the No before
    // had prevented.
    messages.then(Answer::Yes);
    saveAs(QString::fromUtf8("作品/β = 1"));
    EXPECT_EQ(storeContents().at(docwizard::TitleSets::groupOf(QString::fromUtf8("作品/β = 1")) + "/TD(0)"),
              QStringLiteral("second"));

    messages.clear();
    // Queued ahead of the trigger, because the title dialog and the question after it both come up
    // before trigger() returns.
    messages.then(Answer::No);
    chooseInDialog(QString::fromUtf8("作品/β = 1"));
    action("actionDelete")->trigger();
    EXPECT_EQ(titles().size(), 1);
    messages.then(Answer::Yes);
    chooseInDialog(QString::fromUtf8("作品/β = 1"));
    action("actionDelete")->trigger();
    EXPECT_TRUE(titles().isEmpty());
    // Deleting a title removes its set and leaves the current answers, although both held the same
    // text.
    EXPECT_EQ(storeContents().at("TD(0)"), QStringLiteral("second"));
}

// The questions that would lose answers have いいえ as their default, so that Enter keeps them;
// each box opens on the window.
TEST_F(Menu, QuestionsThatLoseAnswersHaveNoAsTheirDefault) {
    preset("TD(0)", "first");
    start();
    saveAs(QStringLiteral("A"));
    // Makes the current answers differ from those saved as A. Equal ones would be opened without a
    // question, and the count of three boxes below would not be reached.
    type(QStringLiteral("second"));
    ok();
    messages.then(Answer::No);
    open(QStringLiteral("A"));
    messages.then(Answer::No);
    saveAs(QStringLiteral("A")); // over the saved title
    messages.then(Answer::No);
    chooseInDialog(QStringLiteral("A"));
    action("actionDelete")->trigger();
    // One box each for opening, saving over the title and deleting. The loop then holds all three
    // to the same buttons, default and window.
    ASSERT_EQ(messages.shown().size(), 3u);
    for (const testsupport::ShownBox& box : messages.shown()) {
        SCOPED_TRACE(box.text.toStdString());
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(box.defaultAnswer, Answer::No);
        EXPECT_EQ(box.window, form.get());
    }
    EXPECT_EQ(titles(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(storeContents().at(docwizard::TitleSets::groupOf(QStringLiteral("A")) + "/TD(0)"),
              QStringLiteral("first"));
    // Step 1 is where the single OK led; the refused opening has not restarted the wizard.
    EXPECT_EQ(form->stepIndex(), 1);
}

// The preview shows exactly what OK then writes, with the options ticked on the panel.
TEST_F(Menu, ThePreviewShowsWhatOkThenWritesAndWritesNothingItself) {
    // Two starts are needed: the first makes the store object that storeAnswers() writes to, the
    // second builds a window that begins with those answers.
    start();
    docwizardtest::storeAnswers(*store, docwizardtest::documentCase("full").answers);
    start();
    okUntil(23);
    check("Check2", 1)->setChecked(false); // no history file
    const auto storeBefore = storeContents();

    std::map<QString, QString> previewed;
    QStringList tabs;
    // The dialog opens and closes within the key press below, so the locals captured by reference
    // are still alive, and they are filled by the time the press returns.
    whenModal([&](QWidget* dialog) {
        auto* tabWidget = dialog->findChild<QTabWidget*>(QStringLiteral("tabs"));
        for (int i = 0; i < tabWidget->count(); ++i) {
            tabs << tabWidget->tabText(i);
            auto* view = qobject_cast<QPlainTextEdit*>(tabWidget->widget(i));
            EXPECT_TRUE(view->isReadOnly());
            // Raw text parts its blocks with U+2029. Turned into CR LF, it can be compared with
            // the decoded files character by character, line breaks included.
            previewed[tabWidget->tabText(i)] =
                view->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        }
        // With nothing to report the list of problems is absent altogether, not just empty.
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("problems")), nullptr);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    // A shortcut is delivered in the active window, so the window is shown, activated and waited
    // for before Ctrl+P is sent.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    // The order of the tabs counts as well. 履歴.txt is not among them, as its option was unticked
    // on the panel.
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("ReadMe.txt"), QStringLiteral("使用方法.txt"),
                                 QStringLiteral("記入書式.txt"), QStringLiteral("QL-0042.htm")}));
    EXPECT_TRUE(QDir(workFolder).entryList(QDir::Files).isEmpty()) << "the preview writes nothing";
    EXPECT_EQ(storeContents(), storeBefore) << "and saves nothing";

    // A successful write is followed by two closing boxes, each of which takes an answer from the
    // script.
    messages.then(Answer::Ok).then(Answer::Ok);
    ok();
    for (const QString& name : tabs) {
        SCOPED_TRACE(name.toStdString());
        // The bytes on disk are decoded before the comparison, so the test covers the encoding of
        // the written file and not just the text that was handed to it.
        const QByteArray written = testsupport::readFile(QDir(workFolder).filePath(name));
        EXPECT_EQ(previewed[name], platform::ShiftJis::decode(written).text);
    }
}

TEST_F(Menu, ThePreviewMarksAndListsWhatCodePage932CannotHold) {
    start();
    docwizardtest::storeAnswers(*store, docwizardtest::documentCase("full").answers);
    start();
    okUntil(23);
    // No OK follows, so the preview has to take the name from the panel as it stands there, not
    // from the store.
    line(QStringLiteral("Text2(0)"))->setText(QStringLiteral("Andr\u00e9"));
    QString problems;
    int marks = 0;
    whenModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QPlainTextEdit*>(QStringLiteral("problems"));
        ASSERT_NE(list, nullptr);
        problems = list->toPlainText();
        for (auto* view :
             dialog->findChild<QTabWidget*>(QStringLiteral("tabs"))->findChildren<QPlainTextEdit*>()) {
            // The marks are extra selections laid over the text, so the text itself stays as it
            // is. Each must cover the one character that does not fit and none of its neighbours.
            for (const auto& mark : view->extraSelections()) {
                EXPECT_EQ(mark.cursor.selectedText(), QStringLiteral("\u00e9"));
                ++marks;
            }
        }
        qobject_cast<QDialog*>(dialog)->reject();
    });
    action("actionPreview")->trigger();
    EXPECT_TRUE(problems.contains(QStringLiteral("QL-0042.htm 3行目"))) << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("U+00E9")));
    EXPECT_TRUE(problems.contains(QStringLiteral("書き込みません")));
    // The number is left open, since the same name can stand in several documents; what counts is
    // that it is marked at all.
    EXPECT_GE(marks, 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Menu, EnterOnAFocusedButtonPressesItAndTabIntoAMultiLineBoxSelectsItsText) {
    preset("TD(25)", "old address\r\nsecond line");
    start();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    okUntil(17);
    auto* button = child<QPushButton>(QStringLiteral("Command1"));
    // In the multi-line box of step 17 Return belongs to the text, so the focus goes to the button
    // first. Return and the keypad's Enter are different keys to Qt and are checked one by one: 17
    // to 18, then 18 to 19.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(form->stepIndex(), 18);
    // The step just shown has put the focus into its input box, so the button needs it again.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->stepIndex(), 19);

    okUntil(23);
    // Starts in the field before the address and goes on with a real Tab key, because it is the
    // arrival by Tab that has to select the text.
    line(QStringLiteral("Text2(1)"))->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QPlainTextEdit* address = multi(QStringLiteral("Text2(2)"));
    ASSERT_EQ(QApplication::focusWidget(), address);
    EXPECT_EQ(address->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1String("\r\n")),
              QStringLiteral("old address\r\nsecond line"));
    // Typing replaces a selection. Had Tab only placed the cursor in the box, "new" would have
    // been added to the old address.
    QTest::keyClicks(address, QStringLiteral("new"));
    EXPECT_EQ(address->toPlainText(), QStringLiteral("new"));
}

// A box shown while no window is active (the second closing box, right after the first one has
// gone) is centred on the window all the same.
TEST_F(Menu, EveryBoxIsCentredOnTheWindow) {
    // Uses a real box, whose place on the screen can be measured. The window is therefore built by
    // hand, as start() would give it the scripted one.
    platform::QtMessageBox real(nullptr, QStringLiteral("Quillet"));
    // The window goes before the store it was built on is replaced, in the same order as in
    // start().
    form.reset();
    store = std::make_unique<platform::QSettingsStore>(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    form = std::make_unique<docwizard::Form1>(*store, real, programEnd, drives);
    // The box and the window need each other: the box is made first without a parent and gets the
    // window as soon as that exists.
    real.setParentWindow(form.get());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Takes the activation away, so that the box has to be placed by the parent set above and
    // cannot lean on an active window.
    QApplication::setActiveWindow(nullptr);
    QRect box;
    whenModal([&](QWidget* shownBox) {
        // Read before the click, which closes the box.
        box = shownBox->frameGeometry();
        qobject_cast<QMessageBox*>(shownBox)->button(QMessageBox::Ok)->click();
    });
    real.show(
        QStringLiteral("注意；すべてが完全な仕上がりではありません\r特にホームページには注意が必要です。"),
        platform::Buttons::Ok, platform::Icon::Exclamation);
    const QPoint centre = form->frameGeometry().center();
    // manhattanLength() adds the distances across and down: a box 2 pixels off both ways gives 4
    // and passes, one off by 3 and 2 gives 5 and fails.
    EXPECT_LE((box.center() - centre).manhattanLength(), 4) << box.center().x() << "," << box.center().y();
}

} // namespace

namespace {

// `man Quillet` tells every command of the menus with its shortcut, in Japanese and in English.
TEST_F(Menu, TheManualPagesNameEveryCommandAndItsShortcut) {
    start();
    // MANUAL_PAGES has to be a string literal, since it is joined to the file name at compile
    // time.
    testsupport::expectEveryCommandInThePage(*form, QStringLiteral(MANUAL_PAGES "/ja/Quillet.1"));
    testsupport::expectEveryCommandInThePage(*form, QStringLiteral(MANUAL_PAGES "/Quillet.1"));
}

} // namespace

namespace {

// 開く and 削除 when the store cannot be written (the disk full, here a file size limit): the box
// says so and nothing changes, neither now nor at the next OK once the disk has room again, which
// wrote the title's answers over the current ones (or deleted the title) after all.
TEST_F(Menu, ATitleCommandThatCannotBeSavedLeavesNothingForTheNextOkToWrite) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    const QString group = docwizard::TitleSets::groupOf(QStringLiteral("T"));
    preset(QStringLiteral("TD(0)"), QStringLiteral("current 0"));
    // Step 1 is the telling one. The OK at step 0 stores "current 0" by itself, but TD(1) could
    // turn into "title 1" only if the failed opening were carried out late.
    preset(QStringLiteral("TD(1)"), QStringLiteral("current 1"));
    preset(group + QStringLiteral("/TD(0)"), QStringLiteral("title 0"));
    preset(group + QStringLiteral("/TD(1)"), QStringLiteral("title 1"));
    for (const char* command : {"actionOpen", "actionDelete"}) {
        SCOPED_TRACE(command);
        // The block runs in a child process, so that the limit does not touch the other tests. Its
        // findings come back as text, which the parent splits and checks.
        const testsupport::ChildOutcome outcome = testsupport::runWithFileSizeLimit(16, [&] {
            messages.clear();
            // Yes agrees to the opening or the deleting; Ok closes the box that tells of the
            // failed save.
            messages.then(Answer::Yes).then(Answer::Ok);
            start();
            whenModal([](QWidget* dialog) {
                // T is the one title in this store, so it stands in row 0.
                dialog->findChild<QListWidget*>(QStringLiteral("titleList"))->setCurrentRow(0);
                dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            });
            action(command)->trigger();
            // The parent reads the report by position: 0 the question, 1 the failure box, 2 the
            // text at step 0, 3 the stored TD(1), 4 the title's TD(0). A box too many or too few
            // makes the size differ from 5.
            QStringList report;
            for (const testsupport::ShownBox& box : messages.shown()) {
                report << box.text;
            }
            report << line(QStringLiteral("Text1(0)"))->text();
            // From here saving works again, so a change that the failed command had left pending
            // would reach the file with the next OK.
            testsupport::liftFileSizeLimit();
            ok(); // step 0, as shown
            auto stored = storeContents();
            report << stored[QStringLiteral("TD(1)")] << stored[group + QStringLiteral("/TD(0)")];
            form.reset();
            return testsupport::joinReport(report);
        });
        ASSERT_TRUE(outcome.exitedNormally);
        const QStringList report = testsupport::splitReport(outcome.report);
        ASSERT_EQ(report.size(), 5) << outcome.report.toStdString();
        // Compared up to the opening bracket; the reason given after it is left open.
        EXPECT_TRUE(report[1].startsWith(QStringLiteral("設定を保存できません（")))
            << report[1].toStdString();
        EXPECT_EQ(report[2], QStringLiteral("current 0"));
        EXPECT_EQ(report[3], QStringLiteral("current 1")) << "the current answers stay";
        EXPECT_EQ(report[4], QStringLiteral("title 0")) << "the title stays";
    }
}

} // namespace
