// 検索, レコードへ移動 and the keys that move between records, on the real window.
#include "FindDialog.h"
#include "GoToRecordDialog.h"
#include "RosteraWindow.h"

#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

using namespace userdb;
using namespace rosteratest;
using platform::Answer;

namespace {

// Drives the find dialog, the go-to dialog and the record keys of the real window with simulated
// keys and clicks, then checks the shown record, the scroll bar, the counter, the focus and the
// stored table. A fixture's SetUp() writes the data file, and start() must come before a test
// touches the window. Answers to message boxes are queued with m_messages.then() before the key
// that raises the box. Activation arrives later than the click that causes it, so focus is checked
// after a wait. Rows count from 0 in the code and from 1 in the counter, which reads total/shown.
class Form1FindTest : public RosteraWindow {
protected:
    // The expected rows of the tests hang on what these records share: ｻﾄｳ stands in records 2 and
    // 3, ﾊﾅｺ in 0 and 3, and 山田 in the name of record 0 but in field 9 of record 1. Adding, moving
    // or rewording a record shifts those results.
    void SetUp() override {
        writeDataFile({
            record({{0, "U001"},
                    {1, "ﾔﾏﾀﾞ ﾊﾅｺ"},
                    {2, "山田　花子"},
                    {5, "東京都千代田区"},
                    {7, "hanako@example.jp"}}),
            record({{0, "U002"}, {1, "ｽｽﾞｷ ｲﾁﾛｳ"}, {2, "鈴木　一郎"}, {9, "山田さんの紹介"}}),
            record({{0, "U003"}, {1, "ｻﾄｳ ﾀﾛｳ"}, {2, "佐藤　太郎"}, {7, "TARO@EXAMPLE.JP"}}),
            record({{0, "U004"}, {1, "ｻﾄｳ ﾊﾅｺ"}, {2, "佐藤　花子"}, {6, "サンハイツ２０３"}}),
            record({{0, "U005"}, {1, "ｶﾞｸ ｼﾞﾛｳ"}, {2, "岳　次郎"}}),
        });
    }

    FindDialog* findDialog() const { return m_form->findChild<FindDialog*>(QStringLiteral("FindDialog")); }

    // Ctrl+F in the field that has the focus, the text committed by the input method.
    FindDialog* openFind(const QString& text, int fieldChoice = 0) {
        // The key goes to whatever has the focus, so a test that wants a certain starting field
        // must focus it before the call.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        FindDialog* dialog = findDialog();
        EXPECT_NE(dialog, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the null is reported
        // above and handed back. Callers that go on using the dialog have to check it themselves.
        if (!dialog) {
            return nullptr;
        }
        EXPECT_TRUE(dialog->isVisible());
        // Until the dialog is the active window its text field cannot report the focus, and the
        // check below would fail at random.
        waitUntilActive(dialog);
        QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("findText"));
        EXPECT_TRUE(edit->hasFocus());
        commitText(edit, text);
        dialog->findChild<QComboBox*>(QStringLiteral("findField"))->setCurrentIndex(fieldChoice);
        return dialog;
    }
    // Activation is asynchronous offscreen, and qWaitForWindowActive() counts the window of a
    // dialog active while the dialog is.
    static void waitUntilActive(QWidget* window) {
        // Runs the event loop until the window is active or the wait times out; a timeout fails
        // the test but does not stop it.
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }
    // The window takes the focus back from the dialog when a match is shown.
    void waitForTheWindow() { waitUntilActive(m_form.get()); }
    void showRecord(int row) {
        // Moving the bar moves the window to that record, which may count as a change. The counter
        // is therefore cleared afterwards, so that a test sees just the moves it causes itself.
        bar()->setValue(row);
        m_changes = 0;
    }
};

enum class Asked { DialogButtonNext, DialogButtonPrevious, DialogF3, DialogShiftF3, WindowF3, WindowShiftF3 };

// One search and its expected end. For example {2, "さとう", 0, DialogF3, 3, ...} shows record 2,
// searches all fields from record 3 on and stops there at once, with ｻﾄｳ selected in Text1(1).
struct FindCase {
    int shown;
    const char* text;
    int fieldChoice; // 0 for every field, 1 + field for one
    Asked asked;
    int record;           // the record shown after it
    const char* focused;  // the field that has the focus
    const char* selected; // its selected text
};

// The last two rows differ just in the field choice. From record 0, 山田 in any field stops at
// record 1, because its field 9 holds the word. Limited to field 2, the search passes 1, 2, 3 and
// 4 and comes round to record 0 itself.
TEST_F(Form1FindTest, TheDialogAndF3ShowTheNextMatchWithItsTextSelected) {
    const FindCase cases[] = {
        {0, "さとう", 0, Asked::DialogButtonNext, 2, "Text1(1)", "ｻﾄｳ"}, // hiragana, half-width katakana
        {2, "さとう", 0, Asked::DialogF3, 3, "Text1(1)", "ｻﾄｳ"},      // from the record after the shown one
        {3, "サトウ", 0, Asked::DialogF3, 2, "Text1(1)", "ｻﾄｳ"},      // wrapping at the end
        {0, "さとう", 0, Asked::DialogShiftF3, 3, "Text1(1)", "ｻﾄｳ"}, // back, wrapping at the start
        {4, "さとう", 0, Asked::DialogButtonPrevious, 3, "Text1(1)", "ｻﾄｳ"},
        {0, "ＴＡＲＯ", 0, Asked::DialogF3, 2, "Text1(7)", "TARO"}, // width and case
        {0, "がく", 0, Asked::DialogF3, 4, "Text1(1)", "ｶﾞｸ"},      // the voiced mark
        {0, "203", 0, Asked::DialogF3, 3, "Text1(6)", "２０３"},    // full-width digits
        {0, "山田", 0, Asked::DialogF3, 1, "Text1(9)", "山田"},     // any field
        {0, "山田", 3, Asked::DialogF3, 0, "Text1(2)", "山田"},     // 名前 only: the shown record, last
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const FindCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << c.text);
        start();
        showRecord(c.shown);
        FindDialog* dialog = openFind(u(c.text), c.fieldChoice);
        ASSERT_NE(dialog, nullptr);
        switch (c.asked) {
        case Asked::DialogButtonNext:
            dialog->findChild<QPushButton*>(QStringLiteral("findNextButton"))->click();
            break;
        case Asked::DialogButtonPrevious:
            dialog->findChild<QPushButton*>(QStringLiteral("findPreviousButton"))->click();
            break;
        case Asked::DialogF3:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            break;
        case Asked::DialogShiftF3:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, Qt::ShiftModifier);
            break;
        default:
            break;
        }
        // The focus checks below need the window active again; without the wait the dialog could
        // still hold the focus.
        waitForTheWindow();
        EXPECT_EQ(m_form->currentRecord(), c.record);
        EXPECT_EQ(bar()->value(), c.record);
        // The counter and the ID both follow the row plus one: record 2 reads "5/3" and "U003".
        EXPECT_EQ(counter(), QStringLiteral("5/%1").arg(c.record + 1));
        EXPECT_EQ(text1(0)->text(), QStringLiteral("U00%1").arg(c.record + 1));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), u(c.focused));
        // Stops here if the focus is on something other than a line edit, since the next line
        // dereferences the cast.
        ASSERT_NE(qobject_cast<QLineEdit*>(focused), nullptr);
        EXPECT_EQ(qobject_cast<QLineEdit*>(focused)->selectedText(), u(c.selected));
        // A search that wraps past either end does so silently, without a message box.
        EXPECT_TRUE(m_messages.shown().empty());
    }
}

// ﾊﾅｺ stands in records 0 and 3. The first search starts after the shown record 0 and stops at 3,
// F3 wraps from 3 to 0, and Shift+F3 wraps back from 0 to 3.
TEST_F(Form1FindTest, F3AndShiftF3InTheWindowGoOnFromTheShownRecord) {
    start();
    openFind(u("はなこ"))->findChild<QPushButton*>(QStringLiteral("findNextButton"))->click();
    waitForTheWindow();
    EXPECT_EQ(m_form->currentRecord(), 3);
    EXPECT_TRUE(text1(1)->hasFocus()); // the window, not the dialog, has the focus now
    QTest::keyClick(text1(1), Qt::Key_F3);
    EXPECT_EQ(m_form->currentRecord(), 0);
    EXPECT_EQ(text1(1)->selectedText(), u("ﾊﾅｺ"));
    QTest::keyClick(text1(1), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(m_form->currentRecord(), 3);
}

TEST_F(Form1FindTest, F3WithNothingToFindOpensTheDialog) {
    start();
    QTest::keyClick(text1(0), Qt::Key_F3);
    ASSERT_NE(findDialog(), nullptr);
    EXPECT_TRUE(findDialog()->isVisible());
    // With no text to look for, the dialog's own button is disabled too, so neither way can start
    // an empty search.
    EXPECT_FALSE(findDialog()->findChild<QPushButton*>(QStringLiteral("findNextButton"))->isEnabled());
    EXPECT_EQ(m_changes, 0);
}

TEST_F(Form1FindTest, NoMatchSaysSoAndNothingMoves) {
    start();
    showRecord(2);
    text1(3)->setFocus();
    FindDialog* dialog = openFind(u("北海道"));
    // The box is answered while the key press is still being handled, so its answer must be queued
    // first.
    m_messages.then(Answer::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text, u("「北海道」は見つかりませんでした。"));
    EXPECT_EQ(m_messages.shown()[0].icon, platform::Icon::Information);
    EXPECT_EQ(m_form->currentRecord(), 2);
    EXPECT_EQ(m_changes, 0);
    EXPECT_EQ(counter(), u("5/3"));
    EXPECT_TRUE(dialog->isVisible()); // for another try
}

TEST_F(Form1FindTest, TheMoveStoresTheScreenFirstAndTheShownEditsAreSearched) {
    start();
    commitText(text1(8), u("要連絡")); // typed on record 0, not yet stored
    // The search leaves record 0 while its remark is still just on the screen; the stored table is
    // read afterwards to show that the move kept it.
    openFind(u("さとう"))->findChild<QPushButton*>(QStringLiteral("findNextButton"))->click();
    waitForTheWindow();
    EXPECT_EQ(m_form->currentRecord(), 2);
    EXPECT_EQ(m_form->userTable().field(0, Field::Remark), u("要連絡")); // MHozon before Hyouzi
    EXPECT_EQ(text1(8)->text(), QString());

    commitText(text1(9), u("特別会員")); // on record 2, found there only after a wrap
    QTest::keyClick(text1(9), Qt::Key_F, Qt::ControlModifier);
    waitUntilActive(findDialog());
    QLineEdit* edit = findDialog()->findChild<QLineEdit*>(QStringLiteral("findText"));
    EXPECT_EQ(edit->selectedText(), u("さとう")); // the last text, ready to be typed over
    // Committing the text replaces the selected さとう. The next line would see both words joined if
    // the old text had not been selected.
    commitText(edit, u("とくべつ"));
    EXPECT_EQ(edit->text(), u("とくべつ"));
    m_messages.then(Answer::Ok);
    QTest::keyClick(edit, Qt::Key_F3); // a reading does not find the kanji it reads
    EXPECT_EQ(m_messages.shown().size(), 1u);
    // After the failed search the old text need not be selected, so it is selected here; otherwise
    // 特別 could be added to とくべつ.
    edit->selectAll();
    commitText(edit, u("特別"));
    QTest::keyClick(edit, Qt::Key_F3);
    waitForTheWindow();
    // The text is on the shown record alone, so the search goes through 3, 4, 0 and 1 before it
    // returns to 2 and finds the edit there.
    EXPECT_EQ(m_form->currentRecord(), 2);
    EXPECT_EQ(text1(9)->selectedText(), u("特別"));
    EXPECT_TRUE(text1(9)->hasFocus());
}

// The modal dialog answers from inside its own loop.
void answerGoTo(const std::function<void(GoToRecordDialog*)>& answer) {
    // The dialog blocks the key press or trigger that opens it, so the answer has to be armed
    // before that call; the timer then fires inside the dialog's loop. The function is copied into
    // the timer because this call returns first. The answer must close the dialog, or the blocked
    // call does not return.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<GoToRecordDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

TEST_F(Form1FindTest, GoToRecordMovesAsTheScrollBarDoes) {
    start();
    commitText(text1(8), u("移動前"));
    int maximum = 0;
    answerGoTo([&](GoToRecordDialog* dialog) {
        QSpinBox* number = dialog->findChild<QSpinBox*>(QStringLiteral("recordNumber"));
        maximum = number->maximum();
        EXPECT_EQ(number->value(), 1); // the shown record
        EXPECT_EQ(number->minimum(), 1);
        // The typed 4 has to replace the 1 already in the box: kept together they would make 14 or
        // 41, both above the maximum of 5.
        QTest::keyClicks(number, QStringLiteral("4"));
        QTest::keyClick(number, Qt::Key_Return);
    });
    QTest::keyClick(text1(0), Qt::Key_G, Qt::ControlModifier);
    // The variable starts at 0, so this also fails if the dialog never opened and the answer never
    // ran.
    EXPECT_EQ(maximum, 5);
    EXPECT_EQ(m_form->currentRecord(), 3);
    EXPECT_EQ(counter(), u("5/4"));
    EXPECT_EQ(text1(0)->text(), u("U004"));
    EXPECT_EQ(m_form->userTable().field(0, Field::Remark), u("移動前"));
    EXPECT_EQ(m_changes, 1);

    answerGoTo([](GoToRecordDialog* dialog) {
        QSpinBox* number = dialog->findChild<QSpinBox*>(QStringLiteral("recordNumber"));
        QTest::keyClicks(number, QStringLiteral("9")); // beyond the records: not taken
        EXPECT_LE(number->value(), 5);
        // Escape leaves the dialog without a move, so the record stays 3 and the change count
        // stays at 1 below.
        QTest::keyClick(number, Qt::Key_Escape);
    });
    action("actionGoToRecord")->trigger();
    EXPECT_EQ(m_form->currentRecord(), 3);
    EXPECT_EQ(m_changes, 1);
}

// Thirty records leave room for a full page step of ten in both directions as well as for steps
// cut short at an end.
class Form1KeysTest : public RosteraWindow {
protected:
    void SetUp() override {
        std::vector<Record> records;
        for (int i = 0; i < 30; ++i) {
            records.push_back(record({{0, "id"}, {2, "name"}}));
            // Makes each ID tell its row, "id0" to "id29", so that a test can see from the first
            // field which record is on the screen.
            records.back()[0] += QString::number(i);
        }
        writeDataFile(records);
    }
};

// One key press on the bar: the row shown before it and the row expected after it, both counted
// from 0.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int from;
    int to;
};

TEST_F(Form1KeysTest, EveryKeyOnTheScrollBar) {
    const KeyCase cases[] = {
        {"Right: next", Qt::Key_Right, Qt::NoModifier, 5, 6},
        {"Left: previous", Qt::Key_Left, Qt::NoModifier, 5, 4},
        {"Down: next", Qt::Key_Down, Qt::NoModifier, 5, 6},
        {"Up: previous", Qt::Key_Up, Qt::NoModifier, 5, 4},
        {"Page Down: ten on", Qt::Key_PageDown, Qt::NoModifier, 5, 15},
        {"Page Up: ten back", Qt::Key_PageUp, Qt::NoModifier, 15, 5},
        {"Page Up near the start", Qt::Key_PageUp, Qt::NoModifier, 5, 0},
        {"Home: the first", Qt::Key_Home, Qt::NoModifier, 17, 0},
        {"End: the last", Qt::Key_End, Qt::NoModifier, 5, 29},
        {"Right at the last", Qt::Key_Right, Qt::NoModifier, 29, 29},
        {"Left at the first", Qt::Key_Left, Qt::NoModifier, 0, 0},
        {"Ctrl+Page Down: next", Qt::Key_PageDown, Qt::ControlModifier, 5, 6},
        {"Ctrl+Page Up: previous", Qt::Key_PageUp, Qt::ControlModifier, 5, 4},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        bar()->setValue(c.from);
        // Leaves an edit that is on the screen but not in the table, so that the check after the
        // key can tell whether the move stored it.
        text1(9)->setText(u("画面の編集"));
        bar()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(bar()->hasFocus());
        // The setup above has already moved the bar, so the count restarts here and covers the one
        // key press.
        m_changes = 0;
        QTest::keyClick(bar(), c.key, c.modifiers);
        EXPECT_EQ(m_form->currentRecord(), c.to);
        EXPECT_EQ(bar()->value(), c.to);
        EXPECT_EQ(counter(), QStringLiteral("30/%1").arg(c.to + 1));
        EXPECT_EQ(text1(0)->text(), QStringLiteral("id%1").arg(c.to));
        // A key with nowhere to go leaves the bar's value as it was, so no change is counted:
        // Right at 29 gives 0. Page Up from 5 is cut short at 0 but still counts as one move.
        EXPECT_EQ(m_changes, c.from == c.to ? 0 : 1);
        if (c.from != c.to) {
            EXPECT_EQ(m_form->userTable().field(c.from, Field::Other),
                      u("画面の編集")); // stored before the move
        }
        EXPECT_TRUE(bar()->hasFocus());
    }
}

// The rows go 5, 6, 5, 4 and, from the check box, 5 again. Each key is sent to the field itself,
// so this also shows that the field does not keep Ctrl+Page Up and Down for itself.
TEST_F(Form1KeysTest, CtrlPageDownAndUpFromAField) {
    start();
    bar()->setValue(5);
    text1(3)->setFocus(Qt::TabFocusReason);
    commitText(text1(3), u("03-1111-2222"));
    QTest::keyClick(text1(3), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(m_form->currentRecord(), 6);
    EXPECT_EQ(m_form->userTable().field(5, Field::Phone), u("03-1111-2222"));
    EXPECT_TRUE(text1(3)->hasFocus()); // the user goes on typing in the same field
    QTest::keyClick(text1(3), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(text1(3), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(m_form->currentRecord(), 4);
    EXPECT_EQ(counter(), u("30/5"));
    // From a flag's check box as well.
    check1(7)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(check1(7), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(m_form->currentRecord(), 5);
}

TEST_F(Form1KeysTest, TheMouseWheelStaysAsOnAnyScrollBar) {
    start();
    bar()->setValue(5);
    // An angle of -120 is one notch of a usual wheel towards the user. The event carries the same
    // point in the bar's and in screen coordinates.
    QWheelEvent down(QPointF(10, 5), bar()->mapToGlobal(QPointF(10, 5)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar(), &down);
    // How far one notch scrolls depends on a system setting, so just the direction is checked, not
    // the exact record.
    EXPECT_GT(bar()->value(), 5); // turning the wheel down goes forward
}

} // namespace

namespace {

class Form1MenuTest : public RosteraWindow {};

// The find window never hides its match: standing over the field that matches (where the user
// moved it, or where a small screen left it no other room), it moves clear of it, and stays on
// the screen.
TEST_F(Form1FindTest, TheFindWindowMovesClearOfItsMatch) {
    start();
    FindDialog* dialog = openFind(u("鈴木"));
    ASSERT_NE(dialog, nullptr);
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
    // The field's corner is mapped to the screen because the dialog's frame is measured in screen
    // coordinates; otherwise the two rectangles could not be compared.
    const QRect field(text1(2)->mapToGlobal(QPoint(0, 0)), text1(2)->size());
    dialog->move(field.topLeft());
    // The rest of the test proves something only if the dialog really covers the field before the
    // search.
    ASSERT_TRUE(dialog->frameGeometry().intersects(field));

    dialog->findChild<QPushButton*>(QStringLiteral("findNextButton"))->click();
    // The record changes during the click itself, so the counter can be read at once; the focus
    // needs the wait that follows.
    ASSERT_EQ(counter(), u("5/2"));
    waitForTheWindow();
    EXPECT_EQ(QApplication::focusWidget(), text1(2));
    EXPECT_FALSE(dialog->frameGeometry().intersects(field))
        << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
    EXPECT_TRUE(dialog->isVisible());

    // Clear of the match already: it stays where the user put it.
    const QPoint left = dialog->pos();
    // 鈴木 stands in record 1 alone, so searching back goes round to the same field. The dialog is
    // already clear of it and must not jump.
    dialog->findChild<QPushButton*>(QStringLiteral("findPreviousButton"))->click();
    EXPECT_EQ(dialog->pos(), left);
}

TEST_F(Form1MenuTest, TheCommandsStandInTheirMenusWithAccessKeysAndShortcuts) {
    start();
    // Turns a menu into a list of strings that can be compared whole, order included: text, a tab
    // and the shortcut, or "-" for a separator. A command without a shortcut ends in the bare tab,
    // as in "終了(&X)\t". PortableText keeps the key names the same in each language and platform.
    const auto texts = [this](const char* menu) {
        QStringList shown;
        for (QAction* a : control<QMenu>(QString::fromLatin1(menu))->actions()) {
            shown.append(a->isSeparator()
                             ? QStringLiteral("-")
                             : a->text() + u'\t' + a->shortcut().toString(QKeySequence::PortableText));
        }
        return shown;
    };
    // The comparison covers the whole menu, so adding, moving or rewording a command, or changing
    // its access key or shortcut, means changing this list with it.
    EXPECT_EQ(texts("menuFile"),
              (QStringList{u("保存(&S)\tCtrl+S"), u("印刷(&P)\tCtrl+P"),
                           u("宛名ラベルを一括印刷(&L)…\tCtrl+L"), u("-"), u("CSVに書き出す(&E)…\t"),
                           u("CSVから読み込む(&I)…\t"), u("-"), u("登録用紙を読み込む(&R)…\t"), u("-"),
                           u("バックアップから戻す(&B)…\t"), u("-"), u("終了(&X)\t")}));
    EXPECT_EQ(
        texts("menuEdit"),
        (QStringList{u("新規(&A)\tCtrl+N"), u("登録(&R)\tCtrl+Return"), u("削除(&L)\tCtrl+Del"), u("-"),
                     u("検索(&F)…\tCtrl+F"), u("次を検索(&N)\tF3"), u("前を検索(&V)\tShift+F3"), u("-"),
                     u("レコードへ移動(&M)…\tCtrl+G"), u("次のレコード(&D)\tCtrl+PgDown"),
                     u("前のレコード(&W)\tCtrl+PgUp"), u("-"), u("次の区画へ(&K)\tCtrl+Tab"),
                     u("前の区画へ(&J)\tCtrl+Shift+Tab"), u("-"), u("バーコードを住所から作成(&B)\tCtrl+B"),
                     u("バーコードを一括作成(&U)…\t"), u("-"), u("登録用紙を貼り付け(&G)\tCtrl+Shift+V")}));
}

} // namespace
