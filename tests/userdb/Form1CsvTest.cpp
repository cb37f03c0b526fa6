// CSVに書き出す and CSVから読み込む on the real window, through the scripted file dialogs.
#include "BackupDialog.h"
#include "RosteraWindow.h"
#include "records/DataFileBackups.h"

#include "ShiftJis.h"

#include <QListWidget>
#include <QTimer>

using namespace userdb;
using namespace rosteratest;
using platform::Answer;
using platform::ChosenFile;
using platform::Icon;
using testsupport::readFile;

namespace {

// Drives the real window with scripted dialogs. Answers are queued in m_files for the file dialogs
// and in m_messages for the message boxes, and have to be queued before an action is triggered,
// because the dialogs open while the trigger runs.
class Form1CsvTest : public RosteraWindow {
protected:
    static FlagCaptions someCaptions() {
        FlagCaptions captions;
        captions[0] = u("送付済み");
        captions[1] = u("入金済み");
        captions[2] = u("送付済み"); // the same caption twice
        captions[30] = u("フラグ5"); // the name an empty caption's column has
        captions[53] = u("最後の見出し");
        return captions;
    }
    // Fields are given by index and flags by letter: "acz" sets the first and the third among
    // others, which an export shows as 1,0,1. The values hold what CSV or code page 932 could
    // spoil: a comma, outer spaces, half-width kana, a wave dash and a record with nothing in it.
    static std::vector<Record> someRecords() {
        return {
            record({{0, "U001"},
                    {1, "ﾔﾏﾀﾞ ﾊﾅｺ"},
                    {2, "山田　花子"},
                    {3, "03-1234-5678"},
                    {4, "100-0001"},
                    {5, "東京都千代田区千代田１－１"},
                    {6, "サンハイツ２０３"},
                    {7, "hanako@example.jp"},
                    {8, "いつも, ありがとう"},
                    {9, " 前後に空白 "},
                    {10, "1000001-1-1"}},
                   "acz"),
            record({{0, "U002"}, {2, "～波ダッシュ－全角ハイフン"}}, "b"),
            record({}), // an empty record in the middle
            record({{0, "U004"}, {2, "ｶﾞｸ ｼﾞﾛｳ"}, {9, "ﾊﾝｶｸｶﾅ"}}, ""),
        };
    }

    // filter is the place of the chosen file type in the dialog: 0 for UTF-8, 1 for Shift_JIS. The
    // queued OK closes the box that reports the outcome.
    void exportTo(const QString& csv, int filter) {
        m_files.then(ChosenFile{csv, filter});
        m_messages.then(Answer::Ok);
        action("actionCsvExport")->trigger();
    }
    void importFrom(const QString& csv) {
        m_files.then(ChosenFile{csv, 0});
        m_messages.then(Answer::Ok);
        action("actionCsvImport")->trigger();
    }
    const testsupport::ShownBox& lastBox() const { return m_messages.shown().back(); }
};

TEST_F(Form1CsvTest, ExportThenImportIntoAnEmptyFolderSavesTheSameFileInBothEncodings) {
    QFile(dataFile()).remove();
    writeDataFile(someRecords(), someCaptions());
    start();
    command1(1)->click(); // 保存: the file as Rostera writes it
    const QByteArray original = readFile(dataFile());

    for (const int filter : {0, 1}) {
        SCOPED_TRACE(filter == 0 ? "UTF-8" : "Shift_JIS");
        start(dataFile());
        const QString csv = path(filter == 0 ? "utf8.csv" : "sjis.csv");
        exportTo(csv, filter);
        EXPECT_EQ(lastBox().text,
                  u("4 件のレコードを「%1」に書き出しました。").arg(QDir::toNativeSeparators(csv)));
        const QByteArray bytes = readFile(csv);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), filter == 0);
        ASSERT_EQ(m_files.asked().back().filters.size(), 2);
        EXPECT_EQ(m_files.asked().back().selectedFilter, 0); // UTF-8 unless the user chooses

        QTemporaryDir empty;
        const QString copy = empty.filePath(DataFile::fileName());
        start(copy);
        importFrom(csv);
        EXPECT_TRUE(lastBox().text.startsWith(
            u("4 件のレコードを追加しました。\rフラグの見出しもファイルから読み込みました。")))
            << lastBox().text.toStdString();
        // Four, not five: no blank record of the fresh database is left in front of the imported
        // ones.
        EXPECT_EQ(counter(), u("4/1"));
        EXPECT_EQ(text1(0)->text(), u("U001"));
        EXPECT_FALSE(QFile::exists(copy)) << "the data file waits for 保存";
        command1(1)->click();
        // The trip through CSV must lose nothing: equal bytes mean that the records, the flags and
        // the captions all came back, the doubled caption and the one named like a column
        // included.
        EXPECT_EQ(readFile(copy), original);
    }
}

TEST_F(Form1CsvTest, TheExportHasTheScreenAsItStands) {
    writeDataFile(someRecords(), someCaptions());
    start();
    bar()->setValue(1);
    commitText(text1(8), u("未保存の一言"));
    // This record had the second flag on already; the click adds the fifth, which gives the
    // 0,1,0,0,1,0 looked for below.
    check1(4)->click();
    exportTo(path("out.csv"), 0);
    // Skips the three bytes of the byte order mark.
    const QString text = QString::fromUtf8(readFile(path("out.csv")).mid(3));
    const QStringList lines = text.split(u("\r\n"));
    // The header, four records and the empty piece behind the last line end.
    ASSERT_EQ(lines.size(), 1 + 4 + 1);
    EXPECT_TRUE(lines[2].startsWith(u("U002,,～波ダッシュ－全角ハイフン,,,,,,未保存の一言,,,0,1,0,0,1,0")))
        << lines[2].toStdString();
    // Values with a comma or outer spaces are quoted, plain ones are not.
    EXPECT_TRUE(lines[1].contains(u(",\"いつも, ありがとう\",\" 前後に空白 \",1000001-1-1,1,0,1,")));
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(m_form->currentRecord(), 1); // nothing moved
}

TEST_F(Form1CsvTest, ShiftJisExportRefusesWhatItCannotHold) {
    writeDataFile(someRecords());
    start();
    // 𠮷 is U+20BB7 and has no code in code page 932. The export is refused and leaves no file, and
    // the box shows an exclamation mark, while a failure to write a file, as in the next test,
    // shows the critical icon.
    commitText(text1(2), u("𠮷田"));
    m_files.then(ChosenFile{path("out.csv"), 1});
    m_messages.then(Answer::Ok);
    action("actionCsvExport")->trigger();
    EXPECT_EQ(lastBox().icon, Icon::Exclamation);
    EXPECT_TRUE(lastBox().text.contains(u("1 件目の「名前」: 「𠮷」(U+20BB7)")))
        << lastBox().text.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.csv")));
}

TEST_F(Form1CsvTest, AnExportThatCannotBeWrittenSaysWhy) {
    writeDataFile(someRecords());
    start();
    m_files.then(ChosenFile{path("no such folder/out.csv"), 0});
    m_messages.then(Answer::Ok);
    action("actionCsvExport")->trigger();
    EXPECT_EQ(lastBox().icon, Icon::Critical);
    EXPECT_TRUE(lastBox().text.startsWith(u("CSVファイルに書き出せませんでした。\r")))
        << lastBox().text.toStdString();
}

TEST_F(Form1CsvTest, CancelledDialogsDoNothing) {
    writeDataFile(someRecords());
    start();
    // An empty choice stands for Cancel, once for each dialog. No answer is queued for a message
    // box, as none may appear.
    m_files.then(std::nullopt).then(std::nullopt);
    action("actionCsvExport")->trigger();
    action("actionCsvImport")->trigger();
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(m_form->userTable().recordCount(), 4);
}

TEST_F(Form1CsvTest, ASpreadsheetFileIsAddedAfterTheRecordsAndTheFirstAddedIsShown) {
    FlagCaptions captions;
    captions[4] = u("送付済み");
    writeDataFile(someRecords(), captions);
    const QByteArray before = readFile(dataFile());
    start();
    bar()->setValue(2);
    // Typed before the import and not saved: it must reach the table and survive the import, as
    // the check of row 2 below shows.
    commitText(text1(8), u("読み込み前の編集"));
    importFrom(QStringLiteral(ROSTERA_FIXTURES "/spreadsheet.csv"));
    EXPECT_EQ(lastBox().icon, Icon::Information);
    EXPECT_EQ(lastBox().text, u("3 件のレコードを追加しました。\r"
                                "次の列は項目にもフラグにも当たらないため、読み込んでいません:\r"
                                "K 列「会員種別」、L 列「備考」\r"
                                "空の行 1 行は飛ばしました。\r"
                                "データファイルには、次に保存したときに書き込まれます。"));
    EXPECT_EQ(m_form->userTable().recordCount(), 7);
    // Seven records, with the fifth shown: the three new ones follow the four there were, and the
    // window moves to the first of them.
    EXPECT_EQ(counter(), u("7/5"));
    EXPECT_EQ(text1(0)->text(), u("S-0001"));
    EXPECT_EQ(text1(2)->text(), u("山田　花子"));
    EXPECT_TRUE(check1(4)->isChecked());
    EXPECT_EQ(m_form->userTable().field(2, Field::Remark), u("読み込み前の編集"));
    EXPECT_EQ(m_form->userTable().field(5, Field::Name), u("鈴木, 一郎"));
    EXPECT_EQ(m_form->userTable().field(6, Field::Address2), u(" ｺｰﾎﾟ緑ヶ丘"));
    EXPECT_EQ(text3(4)->text(), u("送付済み")); // the database's captions stay
    EXPECT_EQ(readFile(dataFile()), before);
}

TEST_F(Form1CsvTest, ARefusedFileChangesNothing) {
    writeDataFile(someRecords(), someCaptions());
    start();
    bar()->setValue(3);
    const QString csv = path("bad.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        u("名前,その他,フラグ4\r\nよい行,,1\r\n\"引用\"\"符\",,0\r\n改行,\"一行目\n二行目\",1\r\n").toUtf8());
    file.close();
    m_files.then(ChosenFile{csv, 0});
    m_messages.then(Answer::Ok);
    action("actionCsvImport")->trigger();
    EXPECT_EQ(lastBox().icon, Icon::Exclamation);
    EXPECT_EQ(lastBox().text, u("CSVファイル「%1」を読み込めません。\r"
                                "次の値を直してから、もう一度読み込んでください。何も読み込んでいません。\r"
                                "3 行目 A 列「名前」: 「\"」はデータファイルに書けません\r"
                                "4 行目 B 列「その他」: 改行はデータファイルに書けません（値は一行です）")
                                  .arg(QDir::toNativeSeparators(csv)));
    // Even the good row is not added: one bad value refuses the whole file.
    EXPECT_EQ(m_form->userTable().recordCount(), 4);
    EXPECT_EQ(m_form->currentRecord(), 3);
    EXPECT_EQ(m_changes, 1);
}

TEST_F(Form1CsvTest, NoMoreThan32767Records) {
    // One below the limit of 32,767: the first record of the file would fit and the second not,
    // and the import must then add neither.
    std::vector<Record> records(kRecordCapacity - 1, record({{0, "x"}}));
    writeDataFile(records);
    start();
    const QString csv = path("two.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u("ﾕｰｻﾞｰID\r\na\r\nb\r\n").toUtf8());
    file.close();
    m_files.then(ChosenFile{csv, 0});
    m_messages.then(Answer::Ok);
    action("actionCsvImport")->trigger();
    EXPECT_TRUE(lastBox().text.contains(
        u("このファイルの 2 件を加えると、レコードが 32767 件を超えます（加えられるのはあと 1 件です）。")))
        << lastBox().text.toStdString();
    EXPECT_EQ(m_form->userTable().recordCount(), kRecordCapacity - 1);
}

TEST_F(Form1CsvTest, AFileWithoutHeaderIsRefusedAndOneThatCannotBeOpenedSaysWhy) {
    start();
    const QString csv = path("data.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A Shift_JIS file without a heading line; its first row must be refused as a heading, not
    // taken as data.
    file.write(platform::ShiftJis::encode(u("1001,ﾔﾏﾀﾞ,山田\r\n")).bytes);
    file.close();
    importFrom(csv);
    EXPECT_TRUE(lastBox().text.contains(u("1 行目に項目の見出しがありません。")));
    importFrom(path("missing.csv"));
    EXPECT_EQ(lastBox().icon, Icon::Critical);
    EXPECT_EQ(m_form->userTable().recordCount(), 1);
}

} // namespace

namespace {

// A wrong import saved over the only list: the list before it comes back from the menu, and
// reaches the data file at the next 保存, byte for byte as it was.
TEST_F(Form1CsvTest, ASavedBadImportIsUndoneFromTheBackups) {
    writeDataFile(someRecords(), someCaptions());
    const QByteArray before = readFile(dataFile());
    start();
    m_messages.then(Answer::Ok);
    action("actionRestoreBackup")->trigger();
    EXPECT_TRUE(lastBox().text.startsWith(u("バックアップはまだありません。")))
        << lastBox().text.toStdString();

    importFrom(QStringLiteral(ROSTERA_FIXTURES "/spreadsheet.csv"));
    // Saving over the earlier file is what makes the backup; before this there was none.
    command1(1)->click(); // 保存: the list of 7 replaces the file of 4
    ASSERT_EQ(m_form->userTable().recordCount(), 7);
    const QByteArray bad = readFile(dataFile());
    ASSERT_NE(bad, before);

    QStringList listed;
    // The dialog runs its own event loop inside trigger(), so the code that answers it has to be
    // scheduled beforehand; the timer fires once that loop runs. listed outlives the call, as
    // trigger() returns only after the dialog is closed.
    QTimer::singleShot(0, [&listed] {
        auto* dialog = qobject_cast<BackupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("backupList"));
        for (int i = 0; i < list->count(); ++i) {
            listed << list->item(i)->text();
        }
        QTest::keyClick(list, Qt::Key_Return);
    });
    m_messages.then(Answer::Ok);
    action("actionRestoreBackup")->trigger();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].endsWith(u("　4 件"))) << listed[0].toStdString();
    EXPECT_TRUE(lastBox().text.endsWith(u("に保存したデータファイル（4 件）を開きました。"
                                          "データファイルは、次に保存したときにこの内容で書き換わります。")))
        << lastBox().text.toStdString();
    EXPECT_EQ(m_form->userTable().recordCount(), 4);
    EXPECT_EQ(counter(), u("4/1"));
    EXPECT_EQ(text1(0)->text(), u("U001"));
    EXPECT_EQ(text3(53)->text(), u("最後の見出し"));
    EXPECT_EQ(readFile(dataFile()), bad) << "the data file waits for 保存";

    command1(1)->click();
    EXPECT_EQ(readFile(dataFile()), before);
    const auto backups = DataFileBackups::list(dataFile());
    // The second save put the bad list of seven among the backups as well. The newest comes first.
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].records, 7) << "the bad list is kept in its turn";
    EXPECT_EQ(backups[1].records, 4);
}

} // namespace

namespace {

// Records typed since the last 保存 have no backup: opening one asks before they go, いいえ being
// the default, and いいえ keeps the table and the screen as they were.
TEST_F(Form1CsvTest, OpeningABackupOverEditsNotSavedAsksFirst) {
    writeDataFile(someRecords(), someCaptions());
    start();
    command1(1)->click(); // 保存: the file read becomes a backup
    command1(3)->click(); // 新規
    // Set without commitText(), yet it must count as a change and be found in the table after the
    // answer いいえ.
    text1(2)->setText(u("保存していない人"));
    // Has to be called anew before each trigger, as its timer fires once. Return opens the list's
    // current entry.
    const auto chooseNewest = [] {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<BackupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::keyClick(dialog->findChild<QListWidget*>(QStringLiteral("backupList")), Qt::Key_Return);
        });
    };
    const QString question = u("今の内容には、データファイルに保存していない変更があります。"
                               "バックアップを開くと、その変更は失われます。開きますか？");

    chooseNewest();
    // One answer is enough: after いいえ no further box may come, which the count below checks.
    m_messages.then(Answer::No);
    action("actionRestoreBackup")->trigger();
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(lastBox().text, question);
    EXPECT_EQ(lastBox().defaultAnswer, Answer::No);
    EXPECT_EQ(m_form->userTable().recordCount(), 5);
    EXPECT_EQ(m_form->userTable().field(4, Field::Name), u("保存していない人"));
    EXPECT_EQ(text1(2)->text(), u("保存していない人"));

    chooseNewest();
    m_messages.then(Answer::Yes).then(Answer::Ok);
    action("actionRestoreBackup")->trigger();
    // Boxes add up over the test: one from the first try, then the question again and the notice
    // after opening.
    ASSERT_EQ(m_messages.shown().size(), 3u);
    EXPECT_EQ(m_messages.shown()[1].text, question);
    EXPECT_EQ(m_form->userTable().recordCount(), 4);
    EXPECT_EQ(text1(0)->text(), u("U001"));
}

} // namespace
