// 「編集」→「バーコードを一括作成」 on the real window with the fixture postal dictionary: the empty
// barcode data of a list filled from the addresses, the data that differs from the rules made
// again only when asked, and the records that cannot be derived named with the reason.
#include "BulkBarcodeDialog.h"

#include "AccessibleNames.h"
#include "Form1.h"
#include "records/DataFile.h"

#include "PostalFolders.h"
#include "RecordingProgramEnd.h"
#include "ScriptedMessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace userdb;
using platform::Answer;
using testsupport::PostalFolders;

namespace {

// Every attempt to open a page fails with the same text, so the form gets the printer factory its
// constructor takes while these tests depend on no installed printer.
class NoPrinter final : public platform::PrinterPageFactory {
public:
    platform::Result<std::unique_ptr<platform::PrinterPage>> openPage() override {
        return platform::Result<std::unique_ptr<platform::PrinterPage>>::failure(
            QStringLiteral("no printer"));
    }
};

// Every record gets the same name, so a summary line tells records apart by their position alone.
// The flag argument sets index 2, the third flag, which is the one the flag test picks in the
// list.
Record record(const char* code, const char* address1, const char* address2, const char* barcode, bool flag) {
    Record r;
    r[Field::Name] = QStringLiteral("利用者");
    r[Field::PostalCode] = QString::fromUtf8(code);
    r[Field::Address1] = QString::fromUtf8(address1);
    r[Field::Address2] = QString::fromUtf8(address2);
    r[Field::Barcode] = QString::fromUtf8(barcode);
    // The string needs its full length, one '0' per flag, before a single position is overwritten
    // on the next line.
    r[Field::Flags] = QString(kFlagCount, u'0');
    r[Field::Flags][2] = flag ? u'1' : u'0';
    return r;
}

// Six records cover the outcomes: 1 and 3 are empty and derivable, 2 and 6 are empty and not
// derivable, 4 holds data that differs, and 5 already matches. The counts expected in the tests
// follow from this list, so a record added or reordered here changes them.
class BulkBarcodes : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_OWN_DATA_FOLDERS();
        RecordTable table;
        table.appendRecord(
            record("100-0013", "東京都千代田区霞が関1丁目3番2号", "郵便プラザ503室", "", true));
        table.appendRecord(
            record("730-0011", "広島県広島市中区基町", "6-7LプラザB106", "", false)); // not in the dictionary
        table.appendRecord(record("263-0023", "千葉県稲毛区緑町1-8-1", "", "", true));
        table.appendRecord(
            record("1040032", "東京都中央区八丁堀2丁目3番", "", "10400322-9", true)); // differs
        table.appendRecord(
            record("1100011", "東京都台東区三ノ輪1-2-3", "", "11000111-2-3", false)); // the same
        table.appendRecord(record("", "どこか", "", "", false));
        // The form gets its records by loading this file, which also lets a test read the file
        // again and compare it with the table in memory.
        ASSERT_TRUE(DataFile::write(folder.filePath(DataFile::fileName()), table, {}).ok());
        form = std::make_unique<Form1>(messages, printers, programEnd, folder.filePath(DataFile::fileName()));
        ASSERT_TRUE(form->load());
    }

    // Goes through the menu action as a user would. trigger() has to return with the dialog still
    // open as a descendant of the form, because the callers then work its controls. The result is
    // null when no dialog appeared, so each caller asserts it first.
    BulkBarcodeDialog* open() {
        auto* action = form->findChild<QAction*>("actionBulkBarcodes");
        EXPECT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QStringLiteral("バーコードを一括作成(&U)…"));
        action->trigger();
        return form->findChild<BulkBarcodeDialog*>();
    }

    // Members are built in this order and destroyed in reverse: the postal folders are in place
    // before the form exists, and the form, declared last, goes before the message box, printer
    // factory and folder it was built with.
    PostalFolders folders{QString(), PostalFolders::fixture(QStringLiteral("system"))};
    QTemporaryDir folder;
    testsupport::ScriptedMessageBox messages;
    NoPrinter printers;
    testsupport::RecordingProgramEnd programEnd;
    std::unique_ptr<Form1> form;
};

TEST_F(BulkBarcodes, EmptyDataIsFilledAndWhatCannotBeDerivedIsNamedFirst) {
    // The screen is stored first: the first record's room, changed on screen, is in its data.
    form->findChild<QLineEdit*>("Text1(6)")->setText(QStringLiteral("郵便プラザ504室"));
    BulkBarcodeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const QString summary = dialog->findChild<QPlainTextEdit*>("summary")->toPlainText();
    // The summary is complete as soon as the dialog opens, before any button. Records 1 and 3 make
    // the first 2, record 4 the 1, records 2 and 6 the last 2; record 5 is counted nowhere.
    EXPECT_TRUE(
        summary.startsWith(QStringLiteral("空のバーコードを作るレコード: 2件\n"
                                          "いまの規則と違うデータのレコード: 1件（そのままにします）\n"
                                          "作れないレコード: 2件\n")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(
        QStringLiteral("　2 番目のレコード（利用者）: 郵便番号 730-0011 は郵便番号辞書にありません。")))
        << summary.toStdString();
    EXPECT_TRUE(
        summary.contains(QStringLiteral("　6 番目のレコード（利用者）: 郵便番号が入力されていません。")))
        << summary.toStdString();
    // The new value is the code 1040032 followed by 2丁目3番 as 2-3; the 八 of 八丁堀 adds no digit.
    EXPECT_TRUE(summary.contains(QStringLiteral("　4 番目のレコード（利用者）: 10400322-9 → 10400322-3")))
        << summary.toStdString();

    // The answer is queued before the click because the message box is shown during it.
    messages.then(Answer::Ok);
    dialog->findChild<QPushButton*>("applyButton")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("2件のレコードにバーコードのデータを入れました。\r"
                                                       "データファイルには「保存」で書き込まれます。"));
    const RecordTable& table = form->userTable();
    EXPECT_EQ(table.field(0, Field::Barcode), QStringLiteral("10000131-3-2-504"));
    EXPECT_EQ(table.field(1, Field::Barcode), QString());
    EXPECT_EQ(table.field(2, Field::Barcode), QStringLiteral("26300231-8-1"));
    EXPECT_EQ(table.field(3, Field::Barcode), QStringLiteral("10400322-9")); // left as it was
    // The field on screen has to follow the table, since the screen is stored back into the record
    // and a stale empty value would undo the fill.
    EXPECT_EQ(form->findChild<QLineEdit*>("Text1(10)")->text(), QStringLiteral("10000131-3-2-504"));
    // Nothing is written before 保存.
    RecordTable onDisk;
    FlagCaptions captions;
    ASSERT_TRUE(DataFile::read(folder.filePath(DataFile::fileName()), onDisk, captions).ok());
    EXPECT_EQ(onDisk.field(2, Field::Barcode), QString());
}

// Only records 1, 3 and 4 carry the third flag. Records 2 and 6 fall outside the choice, so the
// number that cannot be made drops from 2 to 0.
TEST_F(BulkBarcodes, OneFlagsRecordsAndTheDifferingDataWhenAsked) {
    BulkBarcodeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QRadioButton*>("flagRecords")->setChecked(true);
    // The list counts from zero, so index 2 is the third flag, the same position that record()
    // sets.
    dialog->findChild<QComboBox*>("flagList")->setCurrentIndex(2);
    dialog->findChild<QCheckBox*>("remakeDiffering")->setChecked(true);
    // Read after all three controls were changed: the summary has to follow each choice without a
    // further button.
    const QString summary = dialog->findChild<QPlainTextEdit*>("summary")->toPlainText();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("空のバーコードを作るレコード: 2件\n"
                                                  "いまの規則と違うデータを作り直すレコード: 1件\n"
                                                  "作れないレコード: 0件")))
        << summary.toStdString();
    messages.then(Answer::Ok);
    dialog->findChild<QPushButton*>("applyButton")->click();
    const RecordTable& table = form->userTable();
    // The room is 503 here, as in the file, because this test edits nothing on screen before
    // opening the dialog.
    EXPECT_EQ(table.field(0, Field::Barcode), QStringLiteral("10000131-3-2-503")); // flag 3 set
    EXPECT_EQ(table.field(2, Field::Barcode), QStringLiteral("26300231-8-1"));
    EXPECT_EQ(table.field(3, Field::Barcode), QStringLiteral("10400322-3"));
    EXPECT_EQ(table.field(1, Field::Barcode), QString()); // without the flag
}

TEST_F(BulkBarcodes, CancelChangesNothing) {
    BulkBarcodeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>("cancelButton")->click();
    // Record 3 is empty and derivable, so it would hold data had anything been applied.
    EXPECT_EQ(form->userTable().field(2, Field::Barcode), QString());
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace

namespace {

// What a screen reader hears of the dialog: every control that takes the focus named.
TEST_F(BulkBarcodes, EveryControlIsNamed) {
    BulkBarcodeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    testsupport::expectEveryControlNamed(*dialog);
    dialog->reject();
}

} // namespace
