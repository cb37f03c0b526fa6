/*
 * Drives the wizard's last step, the settings panel at step 23, through its widgets and checks
 * what it shows, what its OK saves and how the drive and folder lists follow each other. A test
 * may preset the store, then calls start(), goes on with okUntil(23) where the panel has to be
 * reached, acts as a user would, and reads the widgets, storeContents() or the recorded message
 * boxes. The store outlives the form, so a second start() shows what the first run saved. Answers
 * for message boxes are queued with messages.then() before the action that opens the box.
 */
#include "Form1Fixture.h"

#include "DocumentCases.h"

#include "FailureBox.h"
#include "FolderList.h"
#include "Steps.h"

#ifdef _WIN32
#include "RegistryValues.h"
#endif

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

using testsupport::Form1Fixture;

namespace {

// Looks each widget up by object name at every call and keeps no pointers, so the helpers work on
// both sides of a second start() within one test.
class Panel : public Form1Fixture {
protected:
    docwizard::FolderList* dir1() const { return child<docwizard::FolderList>(QStringLiteral("Dir1")); }
    // Clicks, keys and focus go to this tree inside Dir1, while path() is asked of Dir1 itself.
    QTreeWidget* dirRows() const { return child<QTreeWidget>(QStringLiteral("Dir1.list")); }
    QComboBox* drive1() const { return child<QComboBox>(QStringLiteral("Drive1")); }
    // Returned as a plain QWidget because the boxes 0 to 6 are of two classes; text2Value() and
    // setText2() cast to find out which one they have.
    QWidget* text2(int i) const { return child<QWidget>(QStringLiteral("Text2(%1)").arg(i)); }

    // Gives the text in the form in which answers are stored. A multi-line box hands out its lines
    // parted by \n, so "a\nb" comes back as "a\r\nb"; a one-line box is read as it is.
    QString text2Value(int i) const {
        if (auto* box = qobject_cast<QLineEdit*>(text2(i))) {
            return box->text();
        }
        return qobject_cast<QPlainTextEdit*>(text2(i))->toPlainText().replace(QLatin1Char('\n'),
                                                                              QLatin1String("\r\n"));
    }
    void setText2(int i, const QString& text) {
        if (auto* box = qobject_cast<QLineEdit*>(text2(i))) {
            box->setText(text);
        } else {
            // The reverse of text2Value(), so a text set here reads back as the same string. The
            // copy is needed because replace() changes its object in place and text is const.
            qobject_cast<QPlainTextEdit*>(text2(i))->setPlainText(
                QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        }
    }

    // The user picks entry `index` of the drive list.
    void pickDrive(int index) {
        drive1()->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand once the index has changed.
        emit drive1()->activated(index);
    }
    // Searches at any depth, as subfolders hang below the open folder. The name has to be unique
    // in the tree: none or several matches fail the test, and with none the result is null, which
    // doubleClick() checks for.
    QTreeWidgetItem* row(const QString& name) const {
        const auto found = dirRows()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }
    void doubleClick(QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        // The test has to call form->show() first, otherwise this wait runs out and fails.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The rectangle below is in viewport coordinates, so a row scrolled out of view could not
        // be hit at its centre.
        dirRows()->scrollToItem(item);
        const QRect place = dirRows()->visualItemRect(item);
        // What a window system sends for a double-click: press, release, double-click, release.
        QWidget* viewport = dirRows()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, place.center());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, place.center());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, place.center());
    }

    // OK at step 23. The output run may show its two closing boxes; they are answered here.
    void finalOk() {
        messages.then(platform::Answer::Ok).then(platform::Answer::Ok);
        ok();
    }
};

TEST_F(Panel, AFirstRunShowsEveryOptionCheckedAndEveryBoxEmpty) {
    start();
    for (int i = 0; i < 4; ++i) {
        // isVisibleTo() tells whether the control would be seen if the form were shown, so the
        // window can stay hidden in this test.
        EXPECT_FALSE(check("Check2", i)->isVisibleTo(form.get()));
    }
    okUntil(23);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(check("Check2", i)->isVisibleTo(form.get()));
        EXPECT_TRUE(check("Check2", i)->isChecked()) << i;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(text2(i)->isVisibleTo(form.get()));
        EXPECT_TRUE(text2Value(i).isEmpty()) << i;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(label(QStringLiteral("Label3(%1)").arg(i))->isVisibleTo(form.get()));
    }
    EXPECT_TRUE(drive1()->isVisibleTo(form.get()));
    EXPECT_TRUE(dir1()->isVisibleTo(form.get()));
    // Text1(1) is the input box of steps 17 to 22 and has to give way to the panel.
    EXPECT_FALSE(multi("Text1(1)")->isVisibleTo(form.get()));
    EXPECT_EQ(label("Label1")->text(), QString::fromUtf8("最終設定"));
}

// From four characters on, each box is read from its own place: "1x 1" gives on, off, off, on, so
// a stray character clears its own box and leaves the others alone. A shorter string is not used
// in part.
TEST_F(Panel, TheStoredOptionStringIsReadAsAWhole) {
    struct Case {
        const char* stored; // "TD(30)"; nullptr: absent
        std::array<bool, 4> checked;
    } cases[] = {
        {nullptr, {true, true, true, true}},
        {"0", {true, true, true, true}},
        {"000", {true, true, true, true}}, // short, even of zeros: all on
        {"0000", {false, false, false, false}},
        {"10100", {true, false, true, false}}, // the fifth character is ignored
        {"1x 1", {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // The store keeps what the round before saved, so it is emptied before the next string is
        // tried.
        clearStore();
        if (c.stored) {
            preset("TD(30)", c.stored);
        }
        start();
        okUntil(23);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(check("Check2", i)->isChecked(), c.checked[i]) << i;
        }
        form.reset();
    }
}

TEST_F(Panel, OkSavesThePanelAndTheNextRunShowsItUnchanged) {
    // One text for each box. Boxes 2 and 6 get several lines, one text with a closing \r\n and one
    // without, so that a line break added or lost at the end would show.
    const QString texts[7] = {QString(), // the name may be left empty
                              QString::fromUtf8("ヤマダ　タロウ"),
                              QString::fromUtf8("〒100-0001\r\n東京都千代田区\r\n"),
                              QStringLiteral("10010-1"),
                              QStringLiteral("1234567"),
                              QStringLiteral("SW012345"),
                              QString::fromUtf8("さくら銀行\r\n普通 1234567\r\nヤマダ　タロウ")};
    start();
    okUntil(23);
    for (int i = 0; i < 7; ++i) {
        setText2(i, texts[i]);
    }
    // Unchecked is the telling choice, because checked boxes are also what a missing TD(30) gives.
    for (int i = 0; i < 4; ++i) {
        check("Check2", i)->setChecked(false);
    }
    finalOk();
    EXPECT_EQ(form->stepIndex(), 23);
    EXPECT_EQ(label("Label2(0)")->text(), QStringLiteral("23"));
    const auto saved = storeContents();
    for (int i = 0; i < 7; ++i) {
        // Box i belongs to answer 23 + i: box 0 is saved as TD(23), box 6 as TD(29).
        EXPECT_EQ(saved.at(docwizard::answerKey(23 + i)), texts[i]) << i;
        EXPECT_EQ(form->answers().TD[23 + i], texts[i]) << i;
    }
    // The four check boxes share one key with a digit each. In memory they are kept in
    // OptionFlags, and TD[30] of the answer table stays empty.
    EXPECT_EQ(saved.at("TD(30)"), "0000");
    EXPECT_EQ(form->answers().OptionFlags, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(form->answers().TD[30].isEmpty());

    start();
    okUntil(23);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(check("Check2", i)->isChecked()) << i;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(text2Value(i), texts[i]) << i;
    }
    // The panel fills nothing into the answer table before OK.
    for (int k = 23; k <= 30; ++k) {
        EXPECT_TRUE(form->answers().TD[k].isEmpty()) << k;
    }
}

TEST_F(Panel, BothListsStartAtTheCurrentFolderAndItsDrive) {
    start();
    // Index 0 is c:, which holds workFolder, and index 1 is the drive at driveD; the tests with
    // pickDrive() rely on this order. Both lists are filled by start(), before the panel is
    // reached.
    EXPECT_EQ(drive1()->count(), 2);
    EXPECT_EQ(drive1()->currentText(), QStringLiteral("c:"));
    EXPECT_EQ(dir1()->path(), workFolder);
    // The open folder is marked and listed with its subfolders; its full path is shown.
    EXPECT_TRUE(dirRows()->currentItem()->font(0).bold());
    EXPECT_EQ(dirRows()->currentItem()->text(0), QStringLiteral("work"));
    // The two children are docs and out, which other tests open by name.
    EXPECT_EQ(dirRows()->currentItem()->childCount(), 2);
    EXPECT_EQ(child<QLabel>("Dir1.path")->toolTip(), QDir::toNativeSeparators(workFolder));
}

TEST_F(Panel, AFolderOpensOnDoubleClickOrEnterAndAHighlightedOneIsNoDestination) {
    start();
    okUntil(23);
    form->show();
    doubleClick(row("docs"));
    EXPECT_EQ(dir1()->path(), workFolder + "/docs");
    // Back up to the parent, then only highlight a subfolder.
    doubleClick(row("work"));
    // The parent stays in the tree as a row above the open folder, which is the way back up.
    EXPECT_EQ(dir1()->path(), workFolder);
    dirRows()->setCurrentItem(row("out"));
    EXPECT_EQ(dir1()->path(), workFolder);
    QTest::keyClick(dirRows(), Qt::Key_Return);
    EXPECT_EQ(dir1()->path(), workFolder + "/out");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Panel, AFolderThatCannotBeReadGoesThroughTheFailureBox) {
    // Only the reading of docs fails. Its row can still be double-clicked, as it comes from
    // listing the parent.
    drives.failFolder(workFolder + "/docs", QStringLiteral("Permission denied"));
    start();
    okUntil(23);
    form->show();
    messages.then(platform::Answer::Retry);
    doubleClick(row("docs"));
    // Retry goes back to the panel with the former folder open; docs is not read again by itself,
    // which would have brought a second box.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, docwizard::failureBoxText(QStringLiteral("Permission denied")));
    EXPECT_EQ(dir1()->path(), workFolder);
    EXPECT_FALSE(programEnd.ended());
    messages.then(platform::Answer::Cancel);
    doubleClick(row("docs"));
    EXPECT_TRUE(programEnd.ended());
}

TEST_F(Panel, AnotherDriveOpensAtItsCurrentFolder) {
    start();
    okUntil(23);
    form->show();
    doubleClick(row("docs"));
    pickDrive(1);
    EXPECT_EQ(dir1()->path(), QDir::cleanPath(driveD.path()));
    doubleClick(row("share"));
    pickDrive(0);
    EXPECT_EQ(dir1()->path(), workFolder + "/docs"); // where c: was left
    pickDrive(1);
    EXPECT_EQ(dir1()->path(), QDir::cleanPath(driveD.filePath("share")));
    EXPECT_TRUE(messages.shown().empty());
}

// Adds a third drive, e:, at index 2, which reports the given reason when it is picked.
class DriveNotReady : public Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        drives.addDrive(driveE.path(), QStringLiteral("e:"), QStringLiteral("No medium found"));
    }
    QTemporaryDir driveE;
};

TEST_F(DriveNotReady, RetryLeavesTheDriveListOnItAndTheFolderListWhereItWas) {
    start();
    okUntil(23);
    setText2(0, QStringLiteral("changed"));
    messages.then(platform::Answer::Retry);
    pickDrive(2);
    ASSERT_EQ(messages.shown().size(), 1u);
    // The reason given to addDrive() stands between a fixed first and last line, with \r as the
    // line break.
    EXPECT_EQ(messages.shown()[0].text,
              QString::fromUtf8("＜＜エラーが発生しました。＞＞\r・No medium "
                                "found\r続ける時は［再試行］\u3000終了するときは［キャンセル］"));
    EXPECT_EQ(messages.shown()[0].buttons, platform::Buttons::RetryCancel);
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Critical);
    EXPECT_FALSE(programEnd.ended());
    EXPECT_EQ(drive1()->currentText(), QStringLiteral("e:"));
    EXPECT_EQ(dir1()->path(), workFolder);
    // The failed choice is not repeated; choosing a ready drive works again.
    pickDrive(1);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(dir1()->path(), QDir::cleanPath(driveD.path()));
}

TEST_F(DriveNotReady, CancelEndsTheProgramWithOnlyTheStepsSaved) {
    // A value from before the run, so that a TD(23) written by mistake can be told from one left
    // alone.
    preset("TD(23)", QStringLiteral("before"));
    start();
    for (int step = 0; step < 23; ++step) {
        type(QStringLiteral("a%1").arg(step));
        ok();
    }
    setText2(0, QStringLiteral("changed on the panel"));
    messages.then(platform::Answer::Cancel);
    pickDrive(2);
    EXPECT_TRUE(programEnd.ended());
    const auto saved = storeContents();
    EXPECT_EQ(saved.at("TD(22)"), QStringLiteral("a22"));
    EXPECT_EQ(saved.at("TD(23)"), QStringLiteral("before"));
    // TD(30) is written by the panel's own OK, which was not pressed here.
    EXPECT_EQ(saved.count("TD(30)"), 0u);
}

#ifdef _WIN32
// The author's address as several strings in the registry (REG_MULTI_SZ), the account number as a
// number (REG_DWORD), as a user or another program may have put them there: the panel shows
// them, and the OK that stores it writes what the user changed and leaves the rest as it stood.
TEST_F(Panel, AnswersInTheRegistrysOwnFormsAreShownAndKeptByTheOk) {
    {
        // The store's life ends with this block, before the raw values are put in, so it cannot
        // write over them later.
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        docwizardtest::storeAnswers(store, docwizardtest::documentCase("full").answers);
    }
    const QString key = temp.place() + QStringLiteral("\\Vantoki\\Quillet");
    testsupport::putRegistryValue(
        key, QString(), QStringLiteral("TD(25)"), testsupport::kRegMultiSz,
        testsupport::registryStrings({QString::fromUtf8("東京都千代田区"), QStringLiteral("1-2-3")}));
    testsupport::putRegistryValue(key, QString(), QStringLiteral("TD(27)"), testsupport::kRegDword,
                                  testsupport::registryNumber(123456));
    // TD(14) belongs to an ordinary step, so a number also has to survive the OK of a one-line
    // box.
    testsupport::putRegistryValue(key, QString(), QStringLiteral("TD(14)"), testsupport::kRegDword,
                                  testsupport::registryNumber(1000));
    // Taken after the raw writes and with the type of each value, so a number rewritten as a
    // string would fail the comparison at the end.
    std::map<QString, testsupport::RegistryValue> expected = testsupport::registryValues(key);
    start();
    okUntil(23);
    EXPECT_EQ(text2Value(2), QString::fromUtf8("東京都千代田区\r\n1-2-3"));
    EXPECT_EQ(text2Value(4), QStringLiteral("123456"));
    setText2(5, QStringLiteral("SW0043"));
    finalOk();
    // The one difference expected: TD(28), which is box 5 (23 + 5).
    expected[QStringLiteral("TD(28)")] = {testsupport::kRegSz,
                                          testsupport::registryString(QStringLiteral("SW0043"))};
    EXPECT_EQ(testsupport::registryValues(key), expected);
}
#endif

} // namespace

namespace {

// Tab on the panel goes through the destination, the drive list then the folder list, and ends on
// OK, as the lists stand above it; the folder list came after OK.
TEST_F(Panel, TabGoesFromTheDriveListToTheFolderListAndThenToOk) {
    start();
    form->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the
    // activation is waited for before the focus is checked.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    okUntil(23);
    drive1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(drive1(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dirRows());
    // Sent to whichever widget has the focus, as a real key press would be; the tree has to let
    // Tab go on rather than keep it for its rows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(QStringLiteral("Command1")));
}

} // namespace
