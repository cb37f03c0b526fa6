/*
 * Drives a Form1 window through its own controls and checks the outcome on the screen, in the
 * record table and in the bytes of the data file. A test usually writes a data file into a
 * temporary folder, calls start(), types and clicks, and reads the file back; a second start()
 * plays the part of a restart. Message boxes are answered from a script, so an answer is queued
 * with then() before the click that raises the box. The program's end is recorded instead of
 * carried out, so a test can look at the window afterwards. The tests on file size limits and
 * locks also use child processes, two of them running the real program.
 */
#include "Form1.h"
#include "records/DataFile.h"
#include "records/DataFileBackups.h"
#include "records/DataFileLock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include "FileSizeLimit.h"
#include "ReadOnlyFolder.h"
#include "RecordingProgramEnd.h"
#include "RosteraWindow.h"
#include "ScriptedMessageBox.h"
#include "ThisComputer.h"
#include "WindowFonts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace userdb;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

using rosteratest::NoPrinter;
using rosteratest::u;
using testsupport::readFile;

// Each test gets its own folder, message script and record of the program's end, and they outlast
// a single window: start() replaces the form but leaves the data file, the boxes shown so far and
// the change count. A test that starts more than once clears whichever of these it measures.
class Form1Test : public rosteratest::RosteraControls {
protected:
    QString dataFile() const { return m_folder.filePath(DataFile::fileName()); }

    // A data file of records whose user IDs and names are "id<i>" and "name<i>".
    void writeDataFile(int records, const FlagCaptions& captions = {}) {
        RecordTable table;
        // Record i gets one flag set, number i % kFlagCount, so neighbouring records differ in
        // their check boxes as well as in their texts: record 1 shows Check1(1) ticked, and with
        // 54 flags record 54 shows Check1(0) again.
        for (int i = 0; i < records; ++i) {
            Record record;
            record[Field::UserId] = QStringLiteral("id%1").arg(i);
            record[Field::Name] = QStringLiteral("name%1").arg(i);
            record[Field::Flags] = QString(kFlagCount, QLatin1Char('0'));
            record[Field::Flags][i % kFlagCount] = QLatin1Char('1');
            table.appendRecord(std::move(record));
        }
        // A failed ASSERT returns from this helper only. The test is marked as failed but goes on,
        // so a missing file may show up as further failures below it.
        ASSERT_TRUE(DataFile::write(dataFile(), table, captions).ok());
    }

    // Builds a new window on the data file and loads it, keeping load()'s answer in m_loaded. With
    // no path given it uses the file in the test's folder; another path serves tests that need a
    // special folder. The form is returned, but most tests reach it through m_form.
    Form1& start(const QString& dataFilePath = QString()) {
        m_form.reset(); // one window at a time, as the program has
        m_form = std::make_unique<Form1>(m_messages, m_printers, m_programEnd,
                                         dataFilePath.isEmpty() ? dataFile() : dataFilePath);
        m_loaded = m_form->load();
        // Connected after load(), so that changes of the bar made while loading are not counted.
        // The count is not set to zero here: a test that moves the bar before the step it measures
        // does that itself.
        QObject::connect(bar(), &QScrollBar::valueChanged, [this] { ++m_changes; });
        return *m_form;
    }

    // The bar's value is the record's index from 0 and its maximum is the record count less one,
    // while the counter on the screen counts from 1: twelve records with the second one shown are
    // maximum 11, value 1 and "12/2". The value must also agree with the form's own
    // currentRecord().
    void expectBar(int maximum, int value) const {
        EXPECT_EQ(bar()->maximum(), maximum);
        EXPECT_EQ(bar()->value(), value);
        EXPECT_EQ(m_form->currentRecord(), value);
    }
    // Text1 boxes are numbered like the record's fields: 0 is the user ID and 2 the name.
    void expectShown(const QString& id, const QString& name) const {
        EXPECT_EQ(text1(0)->text(), id);
        EXPECT_EQ(text1(2)->text(), name);
    }
    void expectBox(std::size_t index, const QString& text, Buttons buttons, Icon icon) const {
        // Stops the helper when too few boxes were shown, since the lines below index the list
        // without a check of their own.
        ASSERT_LT(index, m_messages.shown().size());
        EXPECT_EQ(m_messages.shown()[index].text, text);
        EXPECT_EQ(m_messages.shown()[index].buttons, buttons);
        EXPECT_EQ(m_messages.shown()[index].icon, icon);
    }

    QTemporaryDir m_folder;
    testsupport::ScriptedMessageBox m_messages;
    NoPrinter m_printers;
    testsupport::RecordingProgramEnd m_programEnd;
    // What load() returned: false when the data file was damaged or held by another Rostera, in
    // which case m_programEnd has the exit code as well.
    bool m_loaded = false;
    int m_changes = 0; // Change events of HScroll1 since start()
};

TEST_F(Form1Test, ControlsStandWhereDesignedWithTheirCaptionsAndNames) {
    start();
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Rostera"));
    // The designed client area keeps its size below the menu bar, and the window fits the two.
    ASSERT_NE(m_form->centralWidget(), nullptr);
    EXPECT_EQ(m_form->centralWidget()->size(), QSize(598, 462));
    // The height is compared with the menu bar's actual height instead of a fixed number, because
    // that height depends on the style and font in use.
    EXPECT_EQ(m_form->size(), QSize(598, 462 + m_form->menuBar()->height()));
    EXPECT_EQ(m_form->centralWidget()->y(), m_form->menuBar()->height());
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which the fixed
    // positions below rely on.
    EXPECT_EQ(m_form->minimumSize(), m_form->maximumSize());
    EXPECT_EQ(m_form->pos(), QPoint(25, 42));

    const struct {
        const char* name;
        QRect geometry; // pixels: twips / 15
        const char* text;
    } controls[] = {
        {"Label2(0)", {0, 8, 81, 23}, "ﾕｰｻﾞｰID"},     {"Label2(10)", {0, 328, 81, 23}, "ﾊﾞｰｺｰﾄﾞ"},
        {"Label2(3)", {0, 104, 81, 23}, "電話番号"},  {"Text1(0)", {88, 8, 241, 25}, ""},
        {"Text1(10)", {88, 328, 241, 25}, ""},        {"Check1(0)", {336, 0, 17, 17}, ""},
        {"Check1(26)", {336, 416, 17, 17}, ""},       {"Check1(27)", {464, 0, 17, 17}, ""},
        {"Text3(53)", {480, 416, 105, 18}, ""},       {"Text3(1)", {352, 16, 105, 18}, ""},
        {"Command1(0)", {32, 360, 65, 33}, "登録"},   {"Command1(1)", {104, 360, 65, 33}, "保存"},
        {"Command1(2)", {176, 360, 65, 33}, "削除"},  {"Command1(3)", {248, 360, 65, 33}, "新規"},
        {"Command1(4)", {32, 400, 65, 33}, "印刷"},   {"Command1(5)", {248, 400, 65, 33}, "終了"},
        {"Label3(0)", {96, 400, 57, 17}, "右に(mm)"}, {"Text2(0)", {160, 400, 49, 18}, "5"},
        {"Label3(1)", {96, 416, 57, 17}, "下に(mm)"}, {"Text2(1)", {160, 416, 49, 18}, "5"},
        {"HScroll1", {0, 440, 329, 17}, ""},          {"Label1", {328, 440, 121, 17}, "1/1"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = control<QWidget>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.geometry);
        EXPECT_TRUE(w->isVisible());
        // Stays empty for a control that is none of the three kinds below. HScroll1 is one, and
        // its row in the table expects an empty text for that reason. The check boxes are caught
        // by QAbstractButton.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        EXPECT_EQ(text, u(c.text));
    }
    for (int i = 0; i < kScreenFieldCount; ++i) {
        EXPECT_EQ(control<QLabel>(QStringLiteral("Label2(%1)").arg(i))->text(), fieldCaption(i));
    }
    EXPECT_EQ(m_form->findChildren<QCheckBox*>().size(), kFlagCount);
    // Eleven Text1 boxes, 54 Text3 caption boxes and the two Text2 offsets. findChildren()
    // searches the whole window, so a line edit added anywhere, even inside another widget,
    // changes this count.
    EXPECT_EQ(m_form->findChildren<QLineEdit*>().size(), 11 + 54 + 2);
    EXPECT_EQ(control<QLabel>("Label2(4)")->font().family(), u("ＭＳ Ｐゴシック"));
    EXPECT_DOUBLE_EQ(control<QLabel>("Label2(4)")->font().pointSizeF(), 14.25);
    EXPECT_DOUBLE_EQ(control<QLabel>("Label1")->font().pointSizeF(), 11.25);
    // The arrows move by one record and the page area by ten; the test on moving between records
    // counts on both steps.
    EXPECT_EQ(bar()->singleStep(), 1);
    EXPECT_EQ(bar()->pageStep(), 10);
}

// Under a non-Japanese locale (CTest runs these tests under LANG=C.UTF-8) the controls that name
// no font, the caption and offset boxes among them, are drawn in the Japanese stand-in too.
TEST_F(Form1Test, EveryControlIsDrawnInTheJapaneseFontWhateverTheLocale) {
    start();
    ASSERT_TRUE(m_loaded);
    testsupport::expectEveryWidgetInJapaneseFont(*m_form);
    // QFontInfo tells which family the font system really chose, while QFont::family() would only
    // repeat the name that was asked for.
    EXPECT_EQ(QFontInfo(text3(0)->font()).family().toStdString(),
              testsupport::japaneseStandInFamily().toStdString());
    EXPECT_EQ(QFontInfo(control<QLabel>("Label3(0)")->font()).family().toStdString(),
              testsupport::japaneseStandInFamily().toStdString());
}

TEST_F(Form1Test, TabOrderAndInputMethodHintsFollowTheDesign) {
    start();
    QStringList expected;
    for (int i = 0; i < kScreenFieldCount; ++i)
        expected << QStringLiteral("Text1(%1)").arg(i);
    // Each check box is followed at once by the caption box of the same flag, so Tab goes through
    // the flags pair by pair instead of through all the boxes and then all the captions.
    for (int j = 0; j < kFlagCount; ++j)
        expected << QStringLiteral("Check1(%1)").arg(j) << QStringLiteral("Text3(%1)").arg(j);
    expected << "Command1(0)"
             << "Command1(1)"
             << "Command1(2)"
             << "Command1(3)"
             << "Text2(0)"
             << "Text2(1)"
             << "Command1(4)"
             << "Command1(5)"
             << "HScroll1";
    QStringList chain;
    QWidget* w = text1(0);
    // nextInFocusChain() runs in a ring through all widgets of the window, including those that
    // Tab skips, so labels and containers are filtered out by their focus policy. The ring ends on
    // returning to Text1(0). The size limit ends the walk earlier when there are too many stops:
    // 128 are expected, and it gives up at 129, which is enough for the comparison to fail.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != text1(0) && chain.size() <= expected.size());
    EXPECT_EQ(chain, expected);

    // Tests the one bit and ignores other hints on the same box. The two lists below cover the
    // eleven Text1 boxes between them, so a new field has to be put into one of them.
    const auto latin = [](QWidget* w) { return bool(w->inputMethodHints() & Qt::ImhPreferLatin); };
    for (int i : {0, 3, 7, 10})
        EXPECT_TRUE(latin(text1(i))) << i;
    for (int i : {1, 2, 4, 5, 6, 8, 9})
        EXPECT_FALSE(latin(text1(i))) << i;
    EXPECT_TRUE(latin(control<QLineEdit>("Text2(0)")) && latin(control<QLineEdit>("Text2(1)")));
    // The postal code prefers digits, and as the second list above shows, it does not carry the
    // Latin hint as well.
    EXPECT_TRUE(text1(4)->inputMethodHints() & Qt::ImhPreferNumbers);
    EXPECT_EQ(text3(7)->inputMethodHints(), Qt::ImhNone);
}

TEST_F(Form1Test, WithoutADataFileOneEmptyRecordIsShownAndASaveMakesTheFile) {
    start();
    EXPECT_TRUE(m_loaded);
    EXPECT_EQ(counter(), u("1/1"));
    expectBar(0, 0);
    for (int i = 0; i < kScreenFieldCount; ++i)
        EXPECT_TRUE(text1(i)->text().isEmpty());
    for (int j = 0; j < kFlagCount; ++j)
        EXPECT_FALSE(check1(j)->isChecked());
    EXPECT_FALSE(QFile::exists(dataFile())) << "starting writes nothing";

    text1(0)->setText("U001");
    text1(2)->setText(u("山田　太郎"));
    check1(3)->click();
    text3(3)->setText(u("入金済み"));
    command1(1)->click();
    const QByteArray saved = readFile(dataFile());
    // The file is Shift_JIS, and each value stands in double quotes after one space, so the empty
    // field 1 is written as a lone space in quotes. The name's bytes are 山田, then 81 40 for the
    // full-width space, then 太郎. Escapes are used because the source itself is UTF-8.
    EXPECT_TRUE(saved.startsWith("\" U001\",\" \",\" \x8e\x52\x93\x63\x81\x40\x91\xbe\x98\x59\","))
        << saved.left(40).toHex().toStdString();
    // One line for the record, 54 for the captions and the closing EndData line.
    EXPECT_EQ(saved.count("\r\n"), 1 + 54 + 1);

    // The new form shares nothing with the old one but the folder, so whatever it shows has come
    // through the file.
    start();
    EXPECT_EQ(counter(), u("1/1"));
    expectShown("U001", u("山田　太郎"));
    EXPECT_TRUE(check1(3)->isChecked());
    EXPECT_FALSE(check1(2)->isChecked());
    EXPECT_EQ(text3(3)->text(), u("入金済み"));
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(Form1Test, ADataFileWithCaptionsOnlyGivesOneEmptyRecordAndTheCaptions) {
    FlagCaptions captions;
    for (int k = 0; k < kFlagCount; ++k)
        captions[std::size_t(k)] = QStringLiteral("c%1").arg(k);
    // A file with no records but all its captions. The window still shows one empty record to type
    // into, so the counter reads "1/1" and not "1/0", with the captions beside it.
    writeDataFile(0, captions);
    start();
    EXPECT_EQ(counter(), u("1/1"));
    expectBar(0, 0);
    EXPECT_TRUE(text1(0)->text().isEmpty());
    EXPECT_EQ(text3(0)->text(), u("c0"));
    EXPECT_EQ(text3(53)->text(), u("c53"));
}

TEST_F(Form1Test, AFileOfNoBytesIsAnEmptyDatabase) {
    // Opening for writing creates the file with no bytes, and the temporary QFile closes it at the
    // end of the statement. Unlike a file cut short before its EndData line, an empty one is
    // accepted and shown as a single blank record.
    QFile(dataFile()).open(QIODevice::WriteOnly);
    start();
    EXPECT_TRUE(m_loaded);
    EXPECT_FALSE(m_programEnd.ended());
    EXPECT_EQ(counter(), u("1/1"));
}

// Moving is what stores the screen: the edit to record 0 is in the table as soon as the bar leaves
// it, without 登録 or 保存. The same must hold whether the bar is moved by its arrow, by its page area
// or by setValue().
TEST_F(Form1Test, MovingStoresTheRecordBeingLeftAndMovingBackShowsIt) {
    writeDataFile(12);
    start();
    expectShown("id0", "name0");
    EXPECT_TRUE(check1(0)->isChecked());
    text1(2)->setText(u("edited"));
    check1(5)->click();

    bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the arrow
    EXPECT_EQ(counter(), u("12/2"));
    expectShown("id1", "name1");
    EXPECT_FALSE(check1(5)->isChecked());
    EXPECT_TRUE(check1(1)->isChecked());
    EXPECT_EQ(m_form->userTable().field(0, Field::Name), u("edited"));

    // From index 1, ten on is 11, exactly the last of the twelve records, so the step is not cut
    // short by the maximum.
    bar()->triggerAction(QAbstractSlider::SliderPageStepAdd); // the page area: 10 on
    EXPECT_EQ(counter(), u("12/12"));
    expectShown("id11", "name11");

    bar()->setValue(0); // from code, as the buttons do
    EXPECT_EQ(counter(), u("12/1"));
    expectShown("id0", "edited");
    EXPECT_TRUE(check1(5)->isChecked());
    // One change each for the arrow, the page step and setValue().
    EXPECT_EQ(m_changes, 3);

    // Dragging the thumb across records moves once, where it is let go.
    bar()->setSliderDown(true);
    // While the slider is down only its position moves; the bar's value, and with it the record
    // shown, stays at 0. Letting go takes over the last position in a single change, value 7,
    // which the counter shows as "12/8". Showing every record passed on the way would also store
    // the screen each time.
    for (int position = 1; position <= 7; ++position) {
        bar()->setSliderPosition(position);
    }
    EXPECT_EQ(counter(), u("12/1"));
    bar()->setSliderDown(false);
    EXPECT_EQ(counter(), u("12/8"));
    expectShown("id7", "name7");
    EXPECT_EQ(m_changes, 4);
}

TEST_F(Form1Test, LongValuesFromTheFileSurviveBeingShownAndStored) {
    // Longer than a line edit holds by default.
    const QString longName(40000, QChar(u'名'));
    // QLineEdit cuts text at 32767 characters unless its maxLength is raised. Both lengths lie
    // above that, so a box left at the default would lose the end of the value on the screen, and
    // the next move or save would then store the shortened text over the full one.
    const QString longCaption(33000, QLatin1Char('c'));
    {
        RecordTable table;
        // The values are given in field order, so the empty second one is there to bring longName
        // to field 2, the name.
        table.appendRecord(Record{QStringLiteral("id0"), QString(), longName});
        table.appendRecord(Record{QStringLiteral("id1")});
        FlagCaptions captions;
        captions[0] = longCaption;
        ASSERT_TRUE(DataFile::write(dataFile(), table, captions).ok());
    }
    start();
    EXPECT_EQ(text1(2)->text(), longName);
    EXPECT_EQ(text3(0)->text(), longCaption);
    bar()->setValue(1); // stores the screen into the record being left
    EXPECT_EQ(m_form->userTable().field(0, Field::Name), longName);
    command1(1)->click();
    RecordTable back;
    FlagCaptions captions;
    ASSERT_TRUE(DataFile::read(dataFile(), back, captions).ok());
    EXPECT_EQ(back.field(0, Field::Name), longName);
    EXPECT_EQ(captions[0], longCaption);
}

// 登録 copies the screen into the table and leaves the file alone; 保存 does both. The second address
// line is therefore typed after 登録 and never registered on its own, and it must still be in the
// file.
TEST_F(Form1Test, RegisterStoresIntoTheTableAndSaveAlsoWritesTheFile) {
    writeDataFile(2);
    const QByteArray before = readFile(dataFile());
    start();
    text1(5)->setText(u("東京都"));
    command1(0)->click();
    EXPECT_EQ(m_form->userTable().field(0, Field::Address1), u("東京都"));
    EXPECT_EQ(readFile(dataFile()), before);

    text1(6)->setText(u("千代田区")); // on screen only, until the save
    command1(1)->click();
    RecordTable table;
    FlagCaptions captions;
    ASSERT_TRUE(DataFile::read(dataFile(), table, captions).ok());
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.field(0, Field::Address1), u("東京都"));
    EXPECT_EQ(table.field(0, Field::Address2), u("千代田区"));
    EXPECT_EQ(table.field(1, Field::UserId), u("id1"));
}

// 新規 first stores the record on the screen, then appends an empty one and moves to it. The maximum
// goes from 2 to 3 and the value from 0 to 3, yet the Change event may run only once; a second run
// would store the screen again, at a moment when screen and index need not belong together.
TEST_F(Form1Test, NewFromTheFirstOfThreeStoresItAndShowsAnEmptyFourth) {
    writeDataFile(3);
    start();
    text1(2)->setText(u("edited"));
    check1(7)->click();
    command1(3)->click();
    EXPECT_EQ(counter(), u("4/4"));
    expectBar(3, 3);
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_form->userTable().recordCount(), 4);
    for (int i = 0; i < kScreenFieldCount; ++i)
        EXPECT_TRUE(text1(i)->text().isEmpty()) << i;
    for (int j = 0; j < kFlagCount; ++j)
        EXPECT_FALSE(check1(j)->isChecked()) << j;
    // A new record's flags are a full string of zeros and not an empty field, so that each flag
    // has a character to be set.
    EXPECT_EQ(m_form->userTable().field(3, Field::Flags), clearedFlagString());
    EXPECT_EQ(m_form->userTable().field(0, Field::Name), u("edited"));
    EXPECT_EQ(m_form->userTable().field(0, Field::Flags)[7], QLatin1Char('1'));
}

// After a deletion the record before the deleted one is shown, or the new first record when there
// was none before. In the case of four records with index 1 deleted, id2 and id3 move down one
// place, three records are left and index 0 is shown: maximum 2, value 0, counter "3/1". Deleting
// the only record leaves one empty record, so the table does not drop to zero rows.
TEST_F(Form1Test, DeletingMovesTheLaterRecordsDownAndShowsTheOneBefore) {
    const struct {
        const char* name;
        int records;
        int shown;
        const char* counter;
        int maximum;
        int value;
        std::vector<const char*> ids; // what is left, in order
    } cases[] = {
        {"the last of three", 3, 2, "2/2", 1, 1, {"id0", "id1"}},
        {"the second of four", 4, 1, "3/1", 2, 0, {"id0", "id2", "id3"}},
        {"the first of three: the new first is shown", 3, 0, "2/1", 1, 0, {"id1", "id2"}},
        {"the only one: one empty record is left", 1, 0, "1/1", 0, 0, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeDataFile(c.records);
        start();
        bar()->setValue(c.shown);
        text1(2)->setText(u("unsaved edit of the deleted record"));
        // The setValue() above has itself counted as a change; only those caused by the deletion
        // are wanted.
        m_changes = 0;
        m_messages.then(Answer::Yes);
        command1(2)->click();
        expectBox(0, u("削除しますか？"), Buttons::YesNo, Icon::Critical);
        EXPECT_EQ(counter(), u(c.counter));
        expectBar(c.maximum, c.value);
        EXPECT_LE(m_changes, 1) << "the Change event runs at most once";
        const RecordTable& table = m_form->userTable();
        ASSERT_EQ(table.recordCount(), int(c.ids.size()));
        for (std::size_t row = 0; row < c.ids.size(); ++row)
            EXPECT_EQ(table.field(int(row), Field::UserId), u(c.ids[row])) << row;
        expectShown(u(c.ids[std::size_t(c.value)]), table.field(c.value, Field::Name));
        // The row freed at the end must be emptied, or the old last record would be left behind
        // there as a second copy. With a single record that row is still in use by the empty
        // record that replaces it, and is left out of this check. The table can be read past its
        // record count, which both loops make use of.
        for (int f = 0; f < kFieldCount; ++f)
            EXPECT_TRUE(table.field(c.records - 1, f).isEmpty() || c.records == 1);
        for (int f = 0; f < kFieldCount; ++f)
            EXPECT_TRUE(table.field(c.records, f).isEmpty());
        // expectBox(0, ...) in the next case has to find that case's question and not this one's.
        m_messages.clear();
    }
}

TEST_F(Form1Test, NoToTheDeleteQuestionChangesNothing) {
    writeDataFile(3);
    start();
    bar()->setValue(1);
    // Typed but not stored. After No the text must still be on the screen, since the window is not
    // redrawn from the table.
    text1(2)->setText(u("still here"));
    m_messages.then(Answer::No);
    command1(2)->click();
    EXPECT_EQ(counter(), u("3/2"));
    expectBar(2, 1);
    EXPECT_EQ(text1(2)->text(), u("still here"));
    EXPECT_EQ(m_form->userTable().recordCount(), 3);
    EXPECT_EQ(m_form->userTable().field(1, Field::UserId), u("id1"));
}

// Both ways out ask the same questions: first whether to quit, then, only after Yes, whether to
// save. No to the second still closes the window, without writing.
TEST_F(Form1Test, ClosingAsksWhetherToQuitAndWhetherToSave) {
    enum class Path { QuitButton, CloseBox };
    const struct {
        const char* name;
        std::vector<Answer> answers;
        bool closed;
        bool written;
    } cases[] = {
        {"No to quitting keeps the window open", {Answer::No}, false, false},
        {"Yes, then No closes without writing", {Answer::Yes, Answer::No}, true, false},
        {"Yes and Yes stores the screen, writes and closes", {Answer::Yes, Answer::Yes}, true, true},
    };
    for (const Path path : {Path::QuitButton, Path::CloseBox}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << (path == Path::QuitButton ? "終了: " : "close box: ") << c.name);
            // With the file gone before each case, its existence afterwards tells whether this
            // case has written it.
            QFile::remove(dataFile());
            start();
            text1(0)->setText(u("typed"));
            for (Answer a : c.answers)
                m_messages.then(a);
            if (path == Path::QuitButton) {
                command1(5)->click();
            } else {
                m_form->windowHandle()->close(); // what the window system does for the close box
            }
            // Together with the count of boxes below, this shows that exactly the scripted
            // questions were asked: none left out and none added.
            EXPECT_EQ(m_messages.unanswered(), 0u);
            expectBox(0, u("終了しますか？"), Buttons::YesNo, Icon::Question);
            if (c.answers.size() > 1)
                expectBox(1, u("保存しますか？"), Buttons::YesNo, Icon::Critical);
            EXPECT_EQ(m_messages.shown().size(), c.answers.size());
            EXPECT_EQ(m_form->isVisible(), !c.closed);
            EXPECT_EQ(QFile::exists(dataFile()), c.written);
            if (c.written) {
                // The text was typed but never registered, so the save on closing must store the
                // screen before it writes.
                EXPECT_TRUE(readFile(dataFile()).startsWith("\" typed\","));
            }
            m_messages.clear();
        }
    }
}

// Captions belong to the file and not to a record: the text typed beside record 0 is still there
// at record 1. Closing with Yes to both questions saves it, and the restart begins at the first
// record again, hence "2/1".
TEST_F(Form1Test, CaptionsStandBesideEveryRecordAndComeBackAfterARestart) {
    writeDataFile(2);
    start();
    text3(30)->setText(u("発送済み"));
    bar()->setValue(1);
    EXPECT_EQ(text3(30)->text(), u("発送済み"));
    m_messages.then(Answer::Yes).then(Answer::Yes);
    command1(5)->click();
    start();
    EXPECT_EQ(text3(30)->text(), u("発送済み"));
    EXPECT_EQ(counter(), u("2/1"));
}

// At the limit of 32767 records 新規 shows its message and changes nothing, not even the bar.
// Deleting still has to work, being the only way to make room.
TEST_F(Form1Test, AFullTableRefusesANewRecordAndStillDeletes) {
    writeDataFile(kRecordCapacity);
    start();
    bar()->setValue(kRecordCapacity - 1);
    m_changes = 0;
    m_messages.then(Answer::Ok);
    command1(3)->click();
    expectBox(0, u("これ以上レコードを追加できません。\rレコードは32767件までです。"), Buttons::Ok,
              Icon::Exclamation);
    EXPECT_EQ(counter(), u("32767/32767"));
    expectBar(kRecordCapacity - 1, kRecordCapacity - 1);
    EXPECT_EQ(m_changes, 0);

    bar()->setValue(100);
    m_messages.then(Answer::Yes);
    command1(2)->click();
    // Index 100 was deleted, so index 99 is shown, which the counter gives as 100. id101 has moved
    // down to index 100, and the last record, id32766, from index 32766 to 32765.
    EXPECT_EQ(counter(), u("32766/100"));
    EXPECT_EQ(m_form->userTable().field(100, Field::UserId), u("id101"));
    EXPECT_EQ(m_form->userTable().field(kRecordCapacity - 2, Field::UserId),
              QStringLiteral("id%1").arg(kRecordCapacity - 1));
}

TEST_F(Form1Test, ADamagedDataFileIsReportedAndTheProgramEndsWithoutTouchingIt) {
    // A record line and a caption line, but no EndData line, which is how a file that was cut
    // short is told from a complete one.
    const QByteArray damaged = "\" a\",\" b\"\r\n\"Fcaption\"\r\n";
    QFile file(dataFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    m_messages.then(Answer::Ok);
    start();
    // The failed load reports the file once, asks for the program's end with exit code 1 and
    // writes nothing, so that the damaged file is kept as it was found.
    EXPECT_FALSE(m_loaded);
    EXPECT_TRUE(m_programEnd.ended());
    EXPECT_EQ(m_programEnd.exitCode(), 1);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    const QString text = m_messages.shown()[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dataFile()))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("「EndData」の行より前でファイルが終わっています"))) << text.toStdString();
    EXPECT_EQ(m_messages.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(readFile(dataFile()), damaged);
}

// Values are written between double quotes, so one that contains a double quote is refused before
// the file is touched. The message counts records from 1: the value at index 1 is reported as the
// 2nd record's.
TEST_F(Form1Test, AValueWithADoubleQuoteIsRefusedAndNothingIsWritten) {
    writeDataFile(2);
    const QByteArray before = readFile(dataFile());
    start();
    bar()->setValue(1);
    text1(2)->setText(u("山田\"太郎"));
    m_messages.then(Answer::Ok);
    command1(1)->click();
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(m_messages.shown()[0].text.contains(u("2 件目の「名前」に 「\"」(U+0022) があります")))
        << m_messages.shown()[0].text.toStdString();
    EXPECT_EQ(m_messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(readFile(dataFile()), before);

    // The program goes on: put right, the save goes through.
    text1(2)->setText(u("山田太郎"));
    command1(1)->click();
    EXPECT_NE(readFile(dataFile()), before);
    // Still the one box from the refused save: a save that succeeds shows no message.
    EXPECT_EQ(m_messages.shown().size(), 1u);
}

TEST_F(Form1Test, ASaveThatFailsKeepsTheFileTheRecordsAndOnClosingTheWindow) {
    testsupport::ReadOnlyFolder folder;
    {
        // The file has to be written before the folder is locked, as nothing can be created in it
        // afterwards.
        RecordTable table;
        table.appendRecord(Record{QStringLiteral("id0")});
        ASSERT_TRUE(DataFile::write(folder.filePath(DataFile::fileName()), table, {}).ok());
    }
    const QByteArray before = readFile(folder.filePath(DataFile::fileName()));
    if (!folder.lock()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    start(folder.filePath(DataFile::fileName()));
    text1(2)->setText(u("typed"));
    // 新規 stores "typed" in record 0 and opens a second record. The save below stores "second" in
    // that one before it fails, so the table holds both edits although the file has neither.
    command1(3)->click();
    text1(0)->setText(u("second"));

    m_messages.then(Answer::Ok);
    command1(1)->click();
    ASSERT_EQ(m_messages.shown().size(), 1u);
    const QString text = m_messages.shown()[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder.filePath(DataFile::fileName()))))
        << text.toStdString();
    EXPECT_EQ(m_messages.shown()[0].icon, Icon::Critical);
    EXPECT_FALSE(m_programEnd.ended());
    EXPECT_EQ(m_form->userTable().recordCount(), 2);
    EXPECT_EQ(m_form->userTable().field(0, Field::Name), u("typed"));
    EXPECT_EQ(m_form->userTable().field(1, Field::UserId), u("second"));

    // Yes to quitting, Yes to saving, then Ok to the report that the save failed: three boxes
    // more, four with the earlier one. The window stays open because closing it would throw away
    // records that are nowhere else.
    m_messages.then(Answer::Yes).then(Answer::Yes).then(Answer::Ok);
    command1(5)->click();
    EXPECT_EQ(m_messages.shown().size(), 4u);
    EXPECT_TRUE(m_form->isVisible()) << "a failed save on closing keeps the window open";
    folder.unlock();
    EXPECT_EQ(readFile(folder.filePath(DataFile::fileName())), before);
}

// 保存 on a full disk (a file size limit on the process): the message names the system's reason,
// the records stay in memory, and the data file is byte for byte what it was, for a file that
// fits a write buffer and for a large one.
TEST_F(Form1Test, SavingToAFullDiskSaysWhyAndKeepsTheFile) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    struct Row {
        int records;
        qint64 limit;
    };
    // A limit of 0 fails at the first byte, 2048 partway through a small file, and 256 << 10, or
    // 262144 bytes, partway through a large one. The ASSERT_GT below makes sure that the data file
    // really is larger than the limit.
    for (const Row& row : {Row{30, 0}, Row{30, 2048}, Row{5000, 256 << 10}}) {
        SCOPED_TRACE(testing::Message() << row.records << " records, limit " << row.limit);
        writeDataFile(row.records);
        const QByteArray before = readFile(dataFile());
        ASSERT_GT(before.size(), row.limit);
        // The work is done under the limit in a child, which hands back its findings as one
        // string; the comparisons are made out here, where a failure counts for the test.
        const testsupport::ChildOutcome outcome = testsupport::runWithFileSizeLimit(row.limit, [&] {
            m_messages.clear();
            m_messages.then(Answer::Ok);
            start();
            text1(2)->setText(u("変更"));
            command1(1)->click();
            QStringList report;
            for (const testsupport::ShownBox& box : m_messages.shown()) {
                report << box.text << QString::number(int(box.icon));
            }
            report << m_form->userTable().field(0, Field::Name)
                   << QString::number(m_form->userTable().recordCount());
            // Closes the window's hold on the file before the child ends, so that no lock file is
            // left for the folder listing below to find.
            m_form.reset();
            return testsupport::joinReport(report);
        });
        ASSERT_TRUE(outcome.exitedNormally);
        // Writing past a file size limit fails with EFBIG, and the message must carry the system's
        // text for that error. The reported name and record count show that the edit is still in
        // memory after the failure.
        EXPECT_EQ(
            testsupport::splitReport(outcome.report),
            (QStringList{u("データファイル「%1」に保存できませんでした。\r%2\r"
                           "データファイルは前に保存したときのままです。")
                             .arg(QDir::toNativeSeparators(dataFile()),
                                  QString::fromLocal8Bit(std::generic_category().message(EFBIG))),
                         QString::number(int(Icon::Critical)), u("変更"), QString::number(row.records)}));
        EXPECT_EQ(readFile(dataFile()), before);
        // Hidden files are listed too, so that a half-written temporary file left behind by the
        // failed save would be noticed whatever its name.
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{DataFile::fileName()});
    }
}

// A Rostera started while the disk is full (here: no file may grow) makes no lock file; once there
// is room again a second one starts beside it. The first refuses to save while the second holds
// the file, and takes the lock itself before it saves once the second has ended.
TEST_F(Form1Test, ARosteraStartedWithoutALockTakesItBeforeItsFirstSave) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
#ifndef _WIN32
    writeDataFile(3);
    const QByteArray before = readFile(dataFile());
    const testsupport::ChildOutcome outcome = testsupport::runWithFileSizeLimit(0, [&] {
        QStringList report;
        m_messages.clear();
        start();
        report << QString::number(QFileInfo::exists(DataFileLock::lockFilePath(dataFile())));
        // Raises the soft limit to the hard one, which a process may do without special rights.
        // From here on files can grow again, as on a disk where room has been made.
        rlimit room{};
        ::getrlimit(RLIMIT_FSIZE, &room);
        room.rlim_cur = room.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &room);
        // A second lock object in the same process stands for the other Rostera. It can take the
        // lock because the form did not manage to create one when it started.
        auto second = std::make_unique<DataFileLock>(dataFile());
        report << QString::number(second->take().ok() && second->held());

        text1(2)->setText(u("変更"));
        m_messages.then(Answer::Ok);
        command1(1)->click();
        for (const testsupport::ShownBox& box : m_messages.shown()) {
            report << box.text << QString::number(int(box.icon));
        }
        report << QString::number(readFile(dataFile()) == before);

        second.reset(); // the second Rostera ends
        command1(1)->click();
        // Used only to read who holds the lock; getLockInfo() does not take it. The process ID has
        // to be this child's own, which shows that the form took the lock before saving.
        QLockFile lock(DataFileLock::lockFilePath(dataFile()));
        qint64 pid = 0;
        QString host, application;
        report << QString::number(m_messages.shown().size())
               << QString::number(readFile(dataFile()) != before)
               << QString::number(lock.getLockInfo(&pid, &host, &application) && pid == ::getpid());
        m_form.reset();
        return testsupport::joinReport(report);
    });
    ASSERT_TRUE(outcome.exitedNormally);
    const QStringList report = testsupport::splitReport(outcome.report);
    // The eight entries in order: lock file present, second lock held, box text, box icon, file
    // unchanged, number of boxes, file changed, lock held by this process. A missing or additional
    // box would shift the later ones, so the count is checked before they are indexed.
    ASSERT_EQ(report.size(), 8) << outcome.report.toStdString();
    EXPECT_EQ(report[0], u("0")) << "no lock file at the start";
    EXPECT_EQ(report[1], u("1")) << "the second Rostera holds the file";
    EXPECT_TRUE(report[2].startsWith(
        u("データファイル「%1」は、ほかの Rostera が使っています（コンピューター「%2」の")
            .arg(QDir::toNativeSeparators(dataFile()), platform::thisComputerName())))
        << report[2].toStdString();
    EXPECT_TRUE(report[2].endsWith(u("保存していません。レコードはこの Rostera の中に残っています。")))
        << report[2].toStdString();
    EXPECT_EQ(report[3], QString::number(int(Icon::Critical)));
    EXPECT_EQ(report[4], u("1")) << "the data file as it was";
    EXPECT_EQ(report[5], u("1")) << "the second 保存 says nothing";
    EXPECT_EQ(report[6], u("1")) << "and saves";
    EXPECT_EQ(report[7], u("1")) << "under its own lock";
#endif
}

// Under `ulimit -f` the real program is not ended by SIGXFSZ: it ignores the signal from its start,
// so that a write past the limit fails with "File too large" and is reported as a full disk is
// (above), with the records kept. Here the limit is 0, so that the lock file's first write fails.
TEST_F(Form1Test, UnderAFileSizeLimitTheProgramIsNotEndedBySigxfsz) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no SIGXFSZ and no RLIMIT_FSIZE";
#else
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    writeDataFile(3);
    QTemporaryDir config;
    QProcess rostera;
    rostera.setWorkingDirectory(m_folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Gives the program a configuration folder of the test's own, away from that of the user who
    // runs the tests.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    rostera.setProcessEnvironment(environment);
    testsupport::limitFileSize(rostera, 0);
    rostera.start(QStringLiteral(ROSTERA_PROGRAM), {});
    ASSERT_TRUE(rostera.waitForStarted());
    // Running into the timeout is the good outcome here: the program is meant to be still alive
    // after two seconds, so the return value is not looked at and the state is checked instead.
    rostera.waitForFinished(2000); // long past the lock file's write; one that SIGXFSZ ends is gone
    EXPECT_EQ(rostera.state(), QProcess::Running)
        << (rostera.exitStatus() == QProcess::CrashExit ? "ended by a signal" : "ended");
    QFile status(u("/proc/%1/status").arg(rostera.processId()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QByteArray lines = status.readAll();
    const qsizetype at = lines.indexOf("SigIgn:");
    ASSERT_GE(at, 0);
    // SigIgn is a hexadecimal mask in which signal n has bit n - 1. Where SIGXFSZ is 25, as on x86
    // Linux, that is 1 << 24, or 0x1000000. The 7 skips the characters of "SigIgn:", and the
    // length runs to the end of that line.
    const qulonglong ignored =
        lines.mid(at + 7, lines.indexOf('\n', at) - at - 7).trimmed().toULongLong(nullptr, 16);
    EXPECT_TRUE(ignored & (1ULL << (SIGXFSZ - 1))) << "SIGXFSZ ignored";
    rostera.kill();
    ASSERT_TRUE(rostera.waitForFinished());
#endif
}

// Two Rosteras on one folder: the real program holds the data file; a second one is told which
// host and process hold it and ends without touching the file. Once the first has been killed
// (a crash), its lock is taken over without a question.
TEST_F(Form1Test, ASecondRosteraOnTheSameFileSaysWhoHoldsItAndEnds) {
#ifdef _WIN32
    GTEST_SKIP() << "the program itself keeps its settings in the user's registry, which no test may touch";
#endif
    writeDataFile(3);
    const QByteArray before = readFile(dataFile());
    QProcess first;
    // The program looks for its data file in its working directory, so this puts both Rosteras on
    // the same file.
    first.setWorkingDirectory(m_folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(ROSTERA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    QLockFile lock(DataFileLock::lockFilePath(dataFile()));
    qint64 pid = 0;
    QString host, application;
    // waitForStarted() only says that the process runs, not that it has come as far as taking the
    // lock. The lock file is asked every 50 ms, up to 200 times or about ten seconds, until it
    // names the first process.
    for (int i = 0; i < 200 && !(lock.getLockInfo(&pid, &host, &application) && pid == first.processId());
         ++i) {
        QThread::msleep(50);
    }
    ASSERT_EQ(pid, first.processId()) << "Rostera took the lock at start-up";

    m_messages.then(Answer::Ok);
    start();
    EXPECT_FALSE(m_loaded);
    EXPECT_TRUE(m_programEnd.ended());
    EXPECT_EQ(m_programEnd.exitCode(), 1);
    EXPECT_FALSE(m_form->isVisible());
    ASSERT_EQ(m_messages.shown().size(), 1u);
    const QString& text = m_messages.shown()[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dataFile()))) << text.toStdString();
    EXPECT_TRUE(text.contains(
        u("コンピューター「%1」のプロセス %2").arg(platform::thisComputerName()).arg(first.processId())))
        << text.toStdString();
    EXPECT_EQ(m_messages.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(m_form->userTable().recordCount(), 0) << "the file is not even read";
    // The second form goes before the file is compared, so that the check also covers anything its
    // destruction might have done to the file.
    m_form.reset();
    EXPECT_EQ(readFile(dataFile()), before);

    // kill() gives the process no chance to tidy up on Unix, so the lock file stays behind, naming
    // a process that no longer exists. That is what allows the next start to take it over without
    // asking.
    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_TRUE(QFileInfo::exists(DataFileLock::lockFilePath(dataFile()))) << "a crash leaves the lock file";
    m_messages.clear();
    // Starts afresh, because the record still holds the end that the refused start asked for.
    m_programEnd = testsupport::RecordingProgramEnd();
    start();
    EXPECT_TRUE(m_loaded);
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(counter(), u("3/1"));
    ASSERT_TRUE(lock.getLockInfo(&pid, &host, &application));
    // The lock file now names the process of the test itself, in which the form runs.
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
    m_form.reset();
    EXPECT_FALSE(QFileInfo::exists(DataFileLock::lockFilePath(dataFile()))) << "removed on a normal end";
}

// A data file that cannot be read ends the program; its lock goes with it, though the program
// leaves without running destructors.
TEST_F(Form1Test, ADamagedFileEndsTheProgramAndLeavesNoLock) {
    {
        QFile f(dataFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\" 1\"\r\n");
    }
    m_messages.then(Answer::Ok);
    start();
    EXPECT_TRUE(m_programEnd.ended());
    // The form still exists at this point, so the lock has been given up by the failed load itself
    // and not by the form's destructor, which a real program end would not run.
    EXPECT_FALSE(QFileInfo::exists(DataFileLock::lockFilePath(dataFile())));
}

} // namespace

namespace {

// A data file cut in its last line (a disk that failed, a copy cut short) ends Rostera before its
// menu, 「バックアップから戻す」 included, can be reached: the message names the newest backup that
// reads whole and how to put it in place, and nothing is touched.
TEST_F(Form1Test, ADamagedFileIsReportedWithTheNewestWholeBackup) {
    writeDataFile(3);
    start();
    command1(1)->click(); // the file of 3 becomes a backup
    command1(3)->click();
    command1(1)->click(); // that of 4 too
    m_form.reset();
    QByteArray cut = readFile(dataFile());
    cut.chop(12); // into "EndData"'s line
    {
        QFile file(dataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cut);
    }
    const std::vector<DataFileBackups::Backup> backups = DataFileBackups::list(dataFile());
    // Checked before backups[0] and backups[1] are used; both saves have to have left a backup.
    ASSERT_EQ(backups.size(), 2u);
    {
        QFile newest(backups[0].path); // the newest is cut too: the one before it is offered
        // ReadWrite keeps the content, where WriteOnly alone would empty the file on opening.
        // Halving it leaves a backup that exists and has data but cannot be read whole.
        ASSERT_TRUE(newest.open(QIODevice::ReadWrite));
        ASSERT_TRUE(newest.resize(newest.size() / 2));
    }
    m_messages.then(Answer::Ok);
    start();
    EXPECT_TRUE(m_programEnd.ended());
    ASSERT_EQ(m_messages.shown().size(), 1u);
    // The list has the newest backup first, so the one offered is backups[1], with the time it was
    // saved and its 3 records. The damaged one must be passed over without a box of its own, as
    // only one message is expected.
    EXPECT_TRUE(m_messages.shown()[0].text.endsWith(
        u("データファイルには手を付けずに終了します。\r読み込めるバックアップ「%1」（%2 に保存、3 "
          "件）があります。"
          "使うには、Rostera "
          "を終了したまま、このファイルをデータファイル「%3」に上書きでコピーしてください。")
            .arg(QDir::toNativeSeparators(backups[1].path),
                 backups[1].saved.toString(QStringLiteral("yyyy年M月d日 H:mm:ss")),
                 QDir::toNativeSeparators(dataFile()))))
        << m_messages.shown()[0].text.toStdString();
    EXPECT_EQ(readFile(dataFile()), cut);
}

} // namespace
