// Going back and jumping on Quillet's real window, the preview from any step with the places to
// mend, the refusal that names the step, and the page of additional facts.
#include "Form1Fixture.h"

#include "DocumentCases.h"
#include "RunChecks.h"

#include "ShiftJis.h"
#include "Steps.h"
#include "TitleSets.h"

#include "ReadFile.h"
#include "ScriptedFileDialog.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QTest>

using testsupport::Form1Fixture;

namespace {

using platform::Answer;

// Moves about in the wizard by menu, by key and from within dialogs. The rule behind several of
// these tests is that a move stores nothing, so they take the store's contents before it and
// compare them afterwards.
class Navigation : public Form1Fixture {
protected:
    QAction* action(const char* name) const { return child<QAction>(QString::fromLatin1(name)); }
    // Tells whether the widget would be seen if the window were, so it also works in the tests
    // that never show the window.
    bool visible(QWidget* widget) const { return widget->isVisibleTo(form.get()); }

    // Through 「ステップへ移動」: the rows as listed, then a jump to `target`.
    QStringList jumpTo(int target) {
        QStringList rows;
        // rows can be captured by reference because trigger() below returns after the dialog has
        // closed, and the list is filled by then.
        whenModal([&rows, target](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("stepList"));
            for (int i = 0; i < list->count(); ++i) {
                rows << list->item(i)->text();
            }
            // The rows follow the steps from 0 on, so the step number serves as the row number.
            list->setCurrentRow(target);
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        action("actionGoToStep")->trigger();
        return rows;
    }
    // The documents of the full case in the store, and the window at step 23.
    void startAtTheLastStep(const docwizard::AnswerTable& answers) {
        // This first start() is there for its store object; the window that takes part in the test
        // comes from the second one, after the answers are stored.
        start();
        docwizardtest::storeAnswers(*store, answers);
        start();
        okUntil(23);
    }
    // Lists files and no folders. The subfolders "docs" and "out" are left out, so an empty list
    // means that no document was written.
    QStringList writtenFiles() const { return QDir(workFolder).entryList(QDir::Files, QDir::Name); }
    QString written(const QString& name) const {
        return platform::ShiftJis::decode(testsupport::readFile(QDir(workFolder).filePath(name))).text;
    }
};

TEST_F(Navigation, BackShowsTheStoredAnswerSelectedAndKeepsWhatWasTypedUntilOkStoresIt) {
    start();
    EXPECT_FALSE(action("actionPreviousStep")->isEnabled());
    type(QStringLiteral("zero"));
    ok();
    type(QStringLiteral("typed at one"));
    // Taken when "zero" is stored and "typed at one" is not, so an equal store afterwards shows
    // that going back wrote neither text.
    const auto before = storeContents();
    action("actionPreviousStep")->trigger();
    EXPECT_EQ(form->stepIndex(), 0);
    EXPECT_EQ(label(QStringLiteral("Label2(0)"))->text(), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("Label1"))->text(), shown(docwizard::stepPrompt(0)));
    EXPECT_EQ(inputText(), QStringLiteral("zero"));
    EXPECT_EQ(line(QStringLiteral("Text1(0)"))->selectedText(), QStringLiteral("zero")) << "ready to retype";
    EXPECT_EQ(storeContents(), before) << "going back stores nothing";
    EXPECT_FALSE(action("actionPreviousStep")->isEnabled());

    // This OK confirms step 0 once more. Step 1 then has no stored answer to offer, so the text in
    // its box can come from nowhere but the window's memory.
    ok();
    EXPECT_EQ(form->stepIndex(), 1);
    EXPECT_EQ(inputText(), QStringLiteral("typed at one")) << "shown again when coming back";
    EXPECT_EQ(storeContents().count(QStringLiteral("TD(1)")), 0u);
    ok();
    EXPECT_EQ(storeContents().at(QStringLiteral("TD(1)")), QStringLiteral("typed at one"));

    // Kept for this run only: a new run offers what is stored.
    type(QStringLiteral("left at two"));
    action("actionPreviousStep")->trigger();
    // The new window knows nothing of "left at two", and step 2 was never passed with OK, so the
    // store has nothing for it either and its box is empty.
    start();
    okUntil(2);
    EXPECT_EQ(inputText(), QString());
    EXPECT_TRUE(messages.shown().empty());
}

// The keys work with the focus in either input box, which keep their own keys for themselves.
TEST_F(Navigation, AltLeftGoesBackAndCtrlJOpensTheStepListFromEitherBox) {
    start();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The input changes its kind at step 17. Going from 18 to 17 is therefore done in the
    // multi-line box and, after the jump, from 16 to 15 in the one-line box.
    okUntil(18);
    ASSERT_EQ(QApplication::focusWidget(), multi(QStringLiteral("Text1(1)")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(form->stepIndex(), 17);
    jumpTo(16);
    // The offscreen platform gives the window back no activation after a dialog, as a desktop does.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(QApplication::focusWidget(), line(QStringLiteral("Text1(0)"))) << "the step's box, as after OK";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(form->stepIndex(), 15);

    bool listed = false;
    // The handler would run for any modal dialog, so it notes whether this one holds the step list
    // before it closes it.
    whenModal([&listed](QWidget* dialog) {
        listed = dialog->findChild<QListWidget*>(QStringLiteral("stepList")) != nullptr;
        qobject_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(listed);
    EXPECT_EQ(form->stepIndex(), 15) << "キャンセル stays";
}

TEST_F(Navigation, TheStepListShowsEveryStepAndAJumpSwapsTheInputs) {
    preset(QStringLiteral("TD(0)"), QStringLiteral("Quillet"));
    // One digit for each payment box, from Check1(0) to Check1(5): "010000" ticks Check1(1) and
    // leaves the other five empty.
    preset(QStringLiteral("TD(15)_1"), QStringLiteral("010000"));
    start();
    okUntil(17);
    type(QStringLiteral("usage\r\nsecond"));
    // Taken after the text at step 17 was typed but not confirmed, so a jump that stored it would
    // show up in the comparison at the end.
    const auto before = storeContents();

    const QStringList rows = jumpTo(15);
    // Steps 0 to 23 make 24 rows. A row gives the prompt together with the answer so far, as row 0
    // shows with "Quillet".
    ASSERT_EQ(rows.size(), 24);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("【ソ フ ト名】を入力してください。")))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Quillet")));
    EXPECT_TRUE(rows[23].contains(QStringLiteral("最終設定")));
    EXPECT_EQ(form->stepIndex(), 15);
    EXPECT_TRUE(visible(check("Check1", 0)));
    EXPECT_TRUE(check("Check1", 1)->isChecked());
    EXPECT_TRUE(visible(line(QStringLiteral("Text1(0)"))));
    EXPECT_FALSE(visible(multi(QStringLiteral("Text1(1)"))));
    // Step 15 has the one-line box on the same page as the payment boxes, so it must stand lower
    // than the last of them, Check1(5).
    EXPECT_GT(line(QStringLiteral("Text1(0)"))->y(), check("Check1", 5)->y()) << "below the payment boxes";

    // Ticked without an OK. The jumps to 23 and 17 hide these boxes and bring up other inputs, so
    // the tick found on the return to 15 was kept by the window and not read from the store.
    check("Check1", 4)->setChecked(true);
    jumpTo(23);
    EXPECT_TRUE(visible(check("Check2", 0)));
    EXPECT_FALSE(visible(check("Check1", 0)));
    EXPECT_FALSE(visible(line(QStringLiteral("Text1(0)"))));

    jumpTo(17);
    EXPECT_FALSE(visible(check("Check2", 0)));
    EXPECT_TRUE(visible(multi(QStringLiteral("Text1(1)"))));
    EXPECT_EQ(inputText(), QStringLiteral("usage\r\nsecond"));
    jumpTo(15);
    EXPECT_TRUE(check("Check1", 4)->isChecked()) << "the boxes left unconfirmed are kept too";
    EXPECT_EQ(storeContents(), before) << "no jump stores anything";
}

TEST_F(Navigation, TheFinalSettingsPanelIsRestoredWhenTheUserComesBack) {
    startAtTheLastStep(docwizardtest::documentCase("full").answers);
    // Changes one input of each kind on the panel, a line, a multi-line text and a check box, and
    // confirms none of them.
    line(QStringLiteral("Text2(0)"))->setText(QStringLiteral("新しい名前"));
    multi(QStringLiteral("Text2(2)"))->setPlainText(QStringLiteral("新しい住所\n二行目"));
    check("Check2", 1)->setChecked(false);
    const auto before = storeContents();

    action("actionPreviousStep")->trigger();
    EXPECT_EQ(form->stepIndex(), 22);
    EXPECT_FALSE(visible(check("Check2", 0)));
    EXPECT_FALSE(visible(child<QWidget>(QStringLiteral("Dir1"))));
    EXPECT_TRUE(visible(multi(QStringLiteral("Text1(1)"))));
    EXPECT_EQ(storeContents(), before);

    // OK at step 22 opens the panel again. It must show the unconfirmed values, while TD(23) in
    // the store is still the old name until OK is pressed on the panel itself.
    ok();
    EXPECT_EQ(form->stepIndex(), 23);
    EXPECT_EQ(line(QStringLiteral("Text2(0)"))->text(), QStringLiteral("新しい名前"));
    EXPECT_EQ(multi(QStringLiteral("Text2(2)"))->toPlainText(), QStringLiteral("新しい住所\n二行目"));
    EXPECT_FALSE(check("Check2", 1)->isChecked());
    EXPECT_TRUE(check("Check2", 0)->isChecked());
    EXPECT_EQ(storeContents().at(QStringLiteral("TD(23)")), before.at(QStringLiteral("TD(23)")));

    messages.then(Answer::Ok).then(Answer::Ok);
    ok();
    EXPECT_EQ(storeContents().at(QStringLiteral("TD(23)")), QStringLiteral("新しい名前"));
    // One digit for each option box, from Check2(0) on: the 0 in "1011" is Check2(1), unticked
    // above, which is also why 履歴.txt is not written.
    EXPECT_EQ(storeContents().at(QStringLiteral("TD(30)")), QStringLiteral("1011"));
    EXPECT_FALSE(writtenFiles().contains(QStringLiteral("履歴.txt")));
}

// A character Shift_JIS cannot hold, typed at step 0, is seen at step 5 and mended without a restart.
TEST_F(Navigation, ACharacterSeenInThePreviewAtStepFiveIsMendedAtStepZeroAndTheDocumentsWritten) {
    start();
    type(QStringLiteral("♥Soft"));
    ok();
    type(QStringLiteral("QL-1"));
    // The first OK in here stores "QL-1" at step 1; steps 2 to 4 are passed without an answer.
    okUntil(5);
    QString problems;
    QStringList places;
    whenModal([&](QWidget* dialog) {
        problems = dialog->findChild<QPlainTextEdit*>(QStringLiteral("problems"))->toPlainText();
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("places"));
        auto* go = dialog->findChild<QPushButton*>(QStringLiteral("goToPlace"));
        // The dialog must be closed on this path too, or trigger() would never return. places then
        // stays empty, and the ASSERT_EQ after the command reports it.
        if (!list || !go) {
            qobject_cast<QDialog*>(dialog)->reject();
            return;
        }
        for (int i = 0; i < list->count(); ++i) {
            places << list->item(i)->text();
        }
        // No row is chosen before the click, so the button has to work on the place that the list
        // offers by itself, here the only one. It also closes the preview and shows step 0.
        go->click();
    });
    action("actionPreview")->trigger();
    EXPECT_TRUE(problems.contains(QStringLiteral("U+2665"))) << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("ステップ 0「【ソ フ ト名】を入力してください。」")));
    ASSERT_EQ(places.size(), 1);
    EXPECT_TRUE(places[0].startsWith(QStringLiteral("ステップ 0「【ソ フ ト名】を入力してください。」")))
        << places[0].toStdString();
    EXPECT_EQ(form->stepIndex(), 0);
    EXPECT_EQ(inputText(), QStringLiteral("♥Soft"));

    type(QStringLiteral("Soft"));
    // OK confirms the mended text before the jump. The jump then goes from step 1 straight to 23,
    // so the steps in between need not be passed again to write the documents.
    ok();
    jumpTo(23);
    messages.then(Answer::Ok).then(Answer::Ok);
    ok();
    EXPECT_TRUE(writtenFiles().contains(QStringLiteral("ReadMe.txt")));
    EXPECT_TRUE(written(QStringLiteral("ReadMe.txt")).startsWith(QStringLiteral("【ソ フ ト名】Soft\r\n")));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Navigation, TheRefusalNamesTheStepAndItsThirdButtonShowsThatStep) {
    docwizard::AnswerTable answers = docwizardtest::documentCase("full").answers;
    answers.TD[9] = QStringLiteral("16MB♥");
    startAtTheLastStep(answers);
    // The same refusal is met twice: answered with Retry the wizard stays at 23, answered with
    // Extra it goes to step 9.
    messages.then(Answer::Retry);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    // A copy, which stays good when the next refusal is added to the record.
    const testsupport::ShownBox refusal = messages.shown()[0];
    docwizardtest::expectFailureBox(refusal, QStringLiteral("U+2665"));
    EXPECT_TRUE(
        refusal.text.contains(QStringLiteral("ステップ 9「【開発　環境】を入力してください。 メモリー」")))
        << refusal.text.toStdString();
    EXPECT_EQ(refusal.extraButton, QStringLiteral("そのステップへ(&G)"));
    EXPECT_EQ(form->stepIndex(), 23) << "再試行 stays";

    messages.then(Answer::Extra);
    ok();
    EXPECT_EQ(form->stepIndex(), 9);
    EXPECT_EQ(inputText(), QStringLiteral("16MB♥"));
    EXPECT_FALSE(programEnd.ended());
    // Neither of the two refusals has left a document behind.
    EXPECT_TRUE(writtenFiles().isEmpty());

    // On the panel itself there is nowhere else to go: the box names the step and keeps two buttons.
    type(QStringLiteral("16MB"));
    ok();
    // With step 9 mended, the one character left that does not fit is typed on the panel, which is
    // the step already on the screen.
    jumpTo(23);
    line(QStringLiteral("Text2(0)"))->setText(QStringLiteral("Zoë"));
    messages.then(Answer::Retry);
    ok();
    // Boxes 0 and 1 are the two refusals over step 9, so this one has index 2.
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_TRUE(messages.shown()[2].text.contains(QStringLiteral("ステップ 23「最終設定」")));
    EXPECT_TRUE(messages.shown()[2].extraButton.isEmpty());
}

TEST_F(Navigation, TheFactsPageStoresItsFactsAndTheDocumentsCarryThem) {
    startAtTheLastStep(docwizardtest::documentCase("full").answers);
    // 12345 bytes are enough to show the grouping of the digits: the dialog and the page must both
    // say "12,345".
    docwizardtest::writeFile(QDir(workFolder).filePath(QStringLiteral("QUILL042.LZH")),
                             QByteArray(12345, 'x'));
    testsupport::ScriptedFileDialog files;
    // The chosen path is scripted, and the scripted dialog handed to the window, before the facts
    // page opens; the browse button takes the file from there.
    files.then(platform::ChosenFile{QDir(workFolder).filePath(QStringLiteral("QUILL042.LZH")), 0});
    form->setFileDialog(files);
    QString size;
    whenModal([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("version"))->setText(QStringLiteral("1.02"));
        dialog->findChild<QLineEdit*>(QStringLiteral("mailAddress"))
            ->setText(QStringLiteral("taro@example.jp"));
        dialog->findChild<QLineEdit*>(QStringLiteral("homepageUrl"))
            ->setText(QStringLiteral("https://example.jp/"));
        dialog->findChild<QLineEdit*>(QStringLiteral("description"))
            ->setText(QStringLiteral("説明書を作ります"));
        dialog->findChild<QLineEdit*>(QStringLiteral("iconFile"))->setText(QStringLiteral("quill.gif"));
        dialog->findChild<QPushButton*>(QStringLiteral("browseArchive"))->click();
        // The click on the browse button returns with the file chosen, so the size can be read at
        // once, and it has to be read before OK closes the page.
        size = dialog->findChild<QLabel*>(QStringLiteral("archiveSize"))->text();
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    action("actionFacts")->trigger();
    EXPECT_TRUE(size.contains(QStringLiteral("12,345"))) << size.toStdString();
    const auto saved = storeContents();
    EXPECT_EQ(saved.at(QStringLiteral("Version")), QStringLiteral("1.02"));
    EXPECT_EQ(saved.at(QStringLiteral("ArchiveFile")), QStringLiteral("QUILL042.LZH"))
        << "in the folder: the name";
    EXPECT_EQ(form->stepIndex(), 23);

    // In the title saved now, beside its answers.
    whenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("titleName"))->setText(QStringLiteral("版1"));
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    action("actionSaveAs")->trigger();
    EXPECT_EQ(
        store->get(docwizard::TitleSets::groupOf(QStringLiteral("版1")) + QStringLiteral("/MailAddress")),
        QStringLiteral("taro@example.jp"));

    // Begins as true, so that the check below fails, and does not pass unnoticed, if the handler
    // never runs.
    bool placeholdersListed = true;
    whenModal([&](QWidget* dialog) {
        placeholdersListed = dialog->findChild<QWidget*>(QStringLiteral("placeholders")) != nullptr;
        qobject_cast<QDialog*>(dialog)->reject();
    });
    action("actionPreview")->trigger();
    EXPECT_FALSE(placeholdersListed) << "no placeholder left with the six facts";

    messages.then(Answer::Ok).then(Answer::Ok);
    ok();
    const QString page = written(QStringLiteral("QL-0042.htm"));
    // Without the facts this page keeps rows of asterisks, as the next test shows. Here they must
    // all be gone, with the archive's size standing in figures.
    EXPECT_FALSE(page.contains(QStringLiteral("*****"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("12,345バイト")));
    EXPECT_TRUE(
        written(QStringLiteral("ReadMe.txt")).contains(QStringLiteral("【連  絡  先】taro@example.jp\r\n")));
}

TEST_F(Navigation, ThePreviewListsThePlaceholdersLeft) {
    startAtTheLastStep(docwizardtest::documentCase("full").answers);
    // The preview is opened away from the panel, and the last check shows that closing it leaves
    // the wizard at step 3.
    jumpTo(3);
    QString left;
    whenModal([&](QWidget* dialog) {
        // Without the list, left stays empty. Splitting an empty text gives one line, not three,
        // so the ASSERT_EQ below catches that case.
        if (auto* list = dialog->findChild<QPlainTextEdit*>(QStringLiteral("placeholders"))) {
            left = list->toPlainText();
        }
        qobject_cast<QDialog*>(dialog)->reject();
    });
    action("actionPreview")->trigger();
    const QStringList lines = left.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << left.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("QL-0042.htm 8行目"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("「*****.gif」")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("「**************************」")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("「**,***バイト」")));
    EXPECT_EQ(form->stepIndex(), 3);
}

// A write that fails after the first document leaves Label1 naming that document at the size of
// its path; a step shown after 再試行 asks at the prompt's own size again.
TEST_F(Navigation, AStepShownAfterAFailedWriteHasItsPromptAtThePromptsSize) {
    startAtTheLastStep(docwizardtest::documentCase("full").answers);
    // Measured on the label and not written as a number, so the test holds with whatever font the
    // platform gives.
    const double promptPoints = label(QStringLiteral("Label1"))->font().pointSizeF();
    // A folder where the second document goes: ReadMe.txt is written, 使用方法.txt cannot be.
    ASSERT_TRUE(QDir(workFolder).mkdir(QStringLiteral("使用方法.txt")));
    // Retry keeps the program running after the failed write; Cancel would end it, and there would
    // be no later step to look at.
    messages.then(Answer::Retry);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    ASSERT_FALSE(programEnd.ended());
    // Makes sure that the size really has changed. If the label had kept the prompt's size, the
    // checks below would prove nothing.
    ASSERT_LT(label(QStringLiteral("Label1"))->font().pointSizeF(), promptPoints) << "the path's size";

    action("actionPreviousStep")->trigger();
    EXPECT_EQ(form->stepIndex(), 22);
    EXPECT_EQ(label(QStringLiteral("Label1"))->text(), shown(docwizard::stepPrompt(22)));
    EXPECT_EQ(label(QStringLiteral("Label1"))->font().pointSizeF(), promptPoints);
    // Going back to 22 and going on to 23 are two ways of showing a step, and both must bring the
    // prompt's size back.
    ok();
    EXPECT_EQ(label(QStringLiteral("Label1"))->font().pointSizeF(), promptPoints);
    EXPECT_TRUE(visible(check("Check2", 0))) << "the panel shown again";
}

} // namespace
