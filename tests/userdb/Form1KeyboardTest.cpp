// Rostera by keyboard alone, on the real window: the keys are sent to whatever has the focus, as
// a user's keys go, and counted.
#include "RosteraWindow.h"

#include "ManualPages.h"

#include <QMenu>

using namespace userdb;
using namespace rosteratest;
using platform::Answer;

namespace {

class Form1KeyboardTest : public RosteraWindow {
protected:
    void SetUp() override {
        writeDataFile({record({{0, "U001"}, {2, "山田　花子"}}), record({{0, "U002"}, {2, "鈴木　一郎"}})});
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    // One key (with its modifiers) to the control that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(focus(), nullptr);
        QTest::keyClick(focus(), key, modifiers);
        ++m_keys;
    }
    // The typed text of a field (committed by the input method) and the Tab to the next field,
    // which the count leaves out.
    void type(const QString& text) {
        ASSERT_NE(focus(), nullptr);
        commitText(focus(), text);
    }
    void tabToNextField() { QTest::keyClick(focus(), Qt::Key_Tab); }

    int m_keys = 0;
};

TEST_F(Form1KeyboardTest, ANewRecordIsStoredWithTwoKeysBesidesItsTextAndTheTabsBetweenItsFields) {
    start();
    text1(5)->setFocus(Qt::MouseFocusReason); // wherever the user happens to be
    const QStringList typed = {u("U003"),         u("ｻﾄｳ ﾀﾛｳ"),         u("佐藤　太郎"),
                               u("03-1234-5678"), u("100-0013"),        u("東京都千代田区霞が関"),
                               u("1丁目3番2号"),  u("taro@example.jp"), u("紹介"),
                               u("なし"),         u("10000131-3-2")};

    press(Qt::Key_N, Qt::ControlModifier); // 新規
    ASSERT_EQ(focus(), text1(0)) << "the new record starts in ﾕｰｻﾞｰID";
    EXPECT_EQ(counter(), u("3/3"));
    for (int i = 0; i < typed.size(); ++i) {
        if (i > 0) {
            tabToNextField();
        }
        ASSERT_EQ(focus(), text1(i)) << i;
        type(typed[i]);
    }
    press(Qt::Key_Return, Qt::ControlModifier); // 登録, from the last field

    EXPECT_EQ(m_keys, 2);
    EXPECT_LE(m_keys, 5);
    ASSERT_EQ(m_form->userTable().recordCount(), 3);
    for (int i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(m_form->userTable().field(2, i), typed[i]) << i;
    }
    EXPECT_EQ(m_form->userTable().field(2, Field::Flags), clearedFlagString());
    EXPECT_FALSE(QFile::exists(dataFile() + QStringLiteral(".new"))) << "登録 writes no file";

    press(Qt::Key_S, Qt::ControlModifier); // and 保存 into the file: three keys in all
    RecordTable saved;
    FlagCaptions captions;
    ASSERT_TRUE(DataFile::read(dataFile(), saved, captions).ok());
    ASSERT_EQ(saved.recordCount(), 3);
    EXPECT_EQ(saved.field(2, Field::Name), typed[2]);
    EXPECT_TRUE(m_messages.shown().empty());
}

// The way without the shortcuts stays, through the designed Tab chain: Shift+Tab six times from
// ﾕｰｻﾞｰID to 新規 and Space; the new record starts in ﾕｰｻﾞｰID (before, six Tabs led back there);
// after the last field nineteen Shift+Tabs to 登録 and Space: 27 keys, where it took 33.
TEST_F(Form1KeyboardTest, TheTabRouteStoresANewRecordToo) {
    start();
    text1(0)->setFocus(Qt::TabFocusReason);
    const auto backTo = [this](QWidget* target) {
        for (int i = 0; i < 200 && focus() != target; ++i) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        }
        ASSERT_EQ(focus(), target);
    };
    backTo(command1(3));
    press(Qt::Key_Space);
    ASSERT_EQ(focus(), text1(0));
    for (int i = 0; i < kScreenFieldCount; ++i) {
        if (i > 0) {
            tabToNextField();
        }
        type(QStringLiteral("v%1").arg(i));
    }
    backTo(command1(0));
    press(Qt::Key_Space);
    EXPECT_EQ(m_keys, 6 + 1 + 19 + 1);
    ASSERT_EQ(m_form->userTable().recordCount(), 3);
    EXPECT_EQ(m_form->userTable().field(2, Field::Barcode), QStringLiteral("v10"));
}

// The keypad's Enter stores too, and the shortcuts work from a flag and from a caption box.
TEST_F(Form1KeyboardTest, RegisterAndNewAnswerFromEveryKindOfControl) {
    start();
    for (QWidget* from : std::initializer_list<QWidget*>{check1(30), text3(12), bar(), command1(5)}) {
        SCOPED_TRACE(from->objectName().toStdString());
        from->setFocus(Qt::OtherFocusReason);
        text1(2)->setText(from->objectName());
        press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(m_form->userTable().field(m_form->currentRecord(), Field::Name), from->objectName());
    }
    check1(30)->setFocus(Qt::OtherFocusReason);
    const int before = m_form->userTable().recordCount();
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_form->userTable().recordCount(), before + 1);
    EXPECT_EQ(focus(), text1(0));
}

// Enter on a focused button presses it, as Space does; each button, by its own effect.
TEST_F(Form1KeyboardTest, EnterPressesTheFocusedButton) {
    start();
    command1(3)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(m_form->userTable().recordCount(), 3) << "新規";
    EXPECT_EQ(counter(), u("3/3"));

    text1(0)->setText(u("U003"));
    command1(0)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(m_form->userTable().field(2, Field::UserId), u("U003")) << "登録";

    m_messages.then(Answer::No);
    command1(2)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_EQ(m_messages.shown().size(), 1u) << "削除 asks";
    EXPECT_EQ(m_form->userTable().recordCount(), 3);
}

// 削除 by Ctrl+Delete, also with the focus in a field (where the key would otherwise delete a
// word): the question keeps its text and buttons and has いいえ as its default, so that Enter
// keeps the record.
TEST_F(Form1KeyboardTest, DeleteAsksWithNoAsTheDefaultAnswer) {
    start();
    text1(2)->setFocus(Qt::OtherFocusReason);
    text1(2)->setCursorPosition(0);
    m_messages.then(Answer::No).then(Answer::Yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    const testsupport::ShownBox& asked = m_messages.shown()[0];
    EXPECT_EQ(asked.text, u("削除しますか？"));
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(asked.icon, platform::Icon::Critical);
    EXPECT_EQ(asked.defaultAnswer, Answer::No);
    EXPECT_EQ(asked.window, m_form.get());
    EXPECT_EQ(m_form->userTable().recordCount(), 2);
    EXPECT_EQ(text1(2)->text(), u("山田　花子")) << "the field keeps its text";

    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_form->userTable().recordCount(), 1);
    EXPECT_EQ(text1(0)->text(), u("U002"));
}

// At the last record Ctrl+Page Down has nowhere to go: it beeps and changes nothing, neither a
// new record nor a question (新規 is Ctrl+N); at the first, Ctrl+Page Up the same.
TEST_F(Form1KeyboardTest, NextRecordPastTheEndsChangesNothing) {
    start();
    text1(4)->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(counter(), u("2/1"));
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(counter(), u("2/2"));
    text1(4)->setText(u("edited"));
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(counter(), u("2/2"));
    EXPECT_EQ(m_form->userTable().recordCount(), 2);
    EXPECT_EQ(bar()->maximum(), 1);
    EXPECT_EQ(text1(4)->text(), u("edited")) << "the screen is neither stored nor shown again";
    EXPECT_EQ(m_changes, 1) << "only the one move between the two records";
    EXPECT_EQ(focus(), text1(4));
    EXPECT_TRUE(m_messages.shown().empty());
}

// Ctrl+Tab and Ctrl+Shift+Tab go from area to area: the fields, the flags with their captions,
// the buttons (with the offsets and the bar after them), so that the 108 stops of the flags need
// not be passed one by one. The designed Tab chain stays as it is.
TEST_F(Form1KeyboardTest, ControlTabGoesPastTheFlagsToTheButtons) {
    start();
    const struct {
        QWidget* from;
        Qt::KeyboardModifiers modifiers;
        QWidget* to;
    } cases[] = {
        {text1(10), Qt::ControlModifier, check1(0)},
        {text1(3), Qt::ControlModifier, check1(0)},
        {check1(0), Qt::ControlModifier, command1(0)},
        {text3(40), Qt::ControlModifier, command1(0)},
        {command1(4), Qt::ControlModifier, text1(0)},
        {bar(), Qt::ControlModifier, text1(0)},
        {text1(5), Qt::ControlModifier | Qt::ShiftModifier, command1(0)},
        {check1(53), Qt::ControlModifier | Qt::ShiftModifier, text1(0)},
        {control<QLineEdit>(QStringLiteral("Text2(1)")), Qt::ControlModifier | Qt::ShiftModifier, check1(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString());
        c.from->setFocus(Qt::OtherFocusReason);
        // Shift+Tab comes as Backtab, as the window system sends it.
        press(c.modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(focus(), c.to) << (focus() ? focus()->objectName().toStdString() : "none");
    }
    // From the last field to 登録: one key, where Tab takes 109.
    int tabs = 0;
    text1(10)->setFocus(Qt::TabFocusReason);
    while (focus() != command1(0) && tabs < 200) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        ++tabs;
    }
    EXPECT_EQ(tabs, 1 + 2 * kFlagCount);
}

// No two commands of a menu share an access key, and no two commands of the window a shortcut.
TEST_F(Form1KeyboardTest, AccessKeysAndShortcutsDoNotClash) {
    start();
    QHash<QString, QString> shortcuts;
    for (QMenu* menu : m_form->findChildren<QMenu*>()) {
        QHash<QChar, QString> keys;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) {
                continue;
            }
            const qsizetype amp = a->text().indexOf(u'&');
            ASSERT_GE(amp, 0) << "no access key: " << a->text().toStdString();
            const QChar key = a->text().at(amp + 1).toUpper();
            EXPECT_FALSE(keys.contains(key)) << a->text().toStdString() << " and " << keys[key].toStdString();
            keys[key] = a->text();
            for (const QKeySequence& keySequence : a->shortcuts()) {
                const QString k = keySequence.toString(QKeySequence::PortableText);
                EXPECT_FALSE(shortcuts.contains(k)) << k.toStdString() << ": " << a->text().toStdString()
                                                    << " and " << shortcuts[k].toStdString();
                shortcuts[k] = a->text();
            }
        }
    }
}

} // namespace

namespace {

// A printer that cannot be opened, as with no default printer.
class RefusingPrinter final : public platform::PrinterPageFactory {
public:
    platform::Result<std::unique_ptr<platform::PrinterPage>> openPage() override {
        return platform::Result<std::unique_ptr<platform::PrinterPage>>::failure(
            QStringLiteral("通常使うプリンタが設定されていません。"));
    }
};

// The printing's question and its error open on the window too.
TEST_F(Form1KeyboardTest, ThePrintingsBoxesOpenOnTheWindow) {
    RefusingPrinter printers;
    Form1 form(m_messages, printers, m_programEnd, dataFile());
    ASSERT_TRUE(form.load());
    m_messages.then(Answer::Yes).then(Answer::Ok);
    form.findChild<QPushButton*>(QStringLiteral("Command1(4)"))->click();
    ASSERT_EQ(m_messages.shown().size(), 2u);
    EXPECT_TRUE(m_messages.shown()[1].text.startsWith(u("印刷できません。")))
        << m_messages.shown()[1].text.toStdString();
    for (const testsupport::ShownBox& box : m_messages.shown()) {
        EXPECT_EQ(box.window, &form) << box.text.toStdString();
    }
}

// Every box of the window names it, so that the box opens centred on it even when no window is
// active (right after another box or a file dialog has closed): the CSV summary, a search's
// answer, the two questions of the close.
TEST_F(Form1KeyboardTest, EveryBoxOfTheWindowOpensOnIt) {
    start();
    m_files.then(platform::ChosenFile{path("out.csv"), 0});
    m_messages.then(Answer::Ok);
    action("actionCsvExport")->trigger();

    m_messages.then(Answer::Ok);
    QTest::keyClick(text1(0), Qt::Key_F, Qt::ControlModifier);
    QLineEdit* findText = m_form->findChild<QLineEdit*>(QStringLiteral("findText"));
    ASSERT_NE(findText, nullptr);
    findText->setText(u("見つからない文字列"));
    action("actionFindNext")->trigger();

    m_messages.then(Answer::Yes).then(Answer::No);
    m_form->close();

    ASSERT_EQ(m_messages.shown().size(), 4u);
    for (const testsupport::ShownBox& box : m_messages.shown()) {
        SCOPED_TRACE(box.text.toStdString());
        EXPECT_EQ(box.window, m_form.get());
    }
}

} // namespace

namespace {

// `man Rostera` tells every command of the menus with its shortcut, in Japanese and in English.
TEST_F(Form1KeyboardTest, TheManualPagesNameEveryCommandAndItsShortcut) {
    start();
    testsupport::expectEveryCommandInThePage(*m_form, QStringLiteral(MANUAL_PAGES "/ja/Rostera.1"));
    testsupport::expectEveryCommandInThePage(*m_form, QStringLiteral(MANUAL_PAGES "/Rostera.1"));
}

} // namespace
