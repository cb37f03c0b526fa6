// 「宛名ラベルを一括印刷」 on the real window offscreen: the records chosen by a flag, a Hisago sheet
// of the installed glabels-data, the preview and the PDF read back with poppler-utils; and what
// the dialog remembers per printer.
#include "AccessibleNames.h"
#include "Form1.h"
#include "SheetPrintDialog.h"
#include "records/DataFile.h"

#include "QSettingsStore.h"

#include "FileSizeLimit.h"
#include "LabelGrid.h"
#include "PdfReadBack.h"
#include "PostalFolders.h"
#include "ReadFile.h"
#include "ReadOnlyFolder.h"
#include "RecordingProgramEnd.h"
#include "ScriptedFileDialog.h"
#include "ScriptedMessageBox.h"
#include "ScriptedPrintDialogs.h"
#include "SmallFileSystem.h"
#include "TempSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <system_error>

// Texts in failure messages as text, not as arrays of UTF-16 units.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
// gtest finds PrintTo by argument-dependent lookup, so the overload has to stand in QString's own
// namespace. The macros open that namespace when Qt is configured with one and are empty
// otherwise.
QT_END_NAMESPACE

using namespace userdb;
using platform::Answer;

namespace {

// Zero-based: it is the position in the record's flag string, the index into the captions and the
// index in the dialog's flag list. The list numbers its entries from 1, so flag 5 reads "6. ".
const int kVersionFlag = 5;
const QString kVersionCaption = QStringLiteral("バージョンアップ通知");

// Given to Form1 for its single-label printing. The tests here print whole sheets, so a request
// for a page fails the test, and the failure result still gives the caller something well-formed
// to handle.
class NoPrinter final : public platform::PrinterPageFactory {
public:
    platform::Result<std::unique_ptr<platform::PrinterPage>> openPage() override {
        ADD_FAILURE() << "unexpected single print";
        return platform::Result<std::unique_ptr<platform::PrinterPage>>::failure(
            QStringLiteral("no printer"));
    }
};

// Record i: every sixth record lacks the flag, so 30 records give 25 with it.
Record record(int i) {
    Record r;
    r[Field::UserId] = QStringLiteral("U%1").arg(i);
    r[Field::Name] = QStringLiteral("利用者%1").arg(i);
    // Four digits padded with zeros, so record 7 gets 100-0007. The barcode below uses the same
    // padding: record 0 has the address 1-1 and the code 10000001-1, which is postal code digits
    // and then the house number.
    r[Field::PostalCode] = QStringLiteral("100-%1").arg(i, 4, 10, QLatin1Char('0'));
    r[Field::Address1] = QStringLiteral("東京都千代田区千代田");
    r[Field::Address2] = QStringLiteral("%1-1 ﾛｽﾃﾗ").arg(i + 1);
    r[Field::Mail] = QStringLiteral("user%1@example.jp").arg(i % 20); // the last ten repeat the first ones'
    r[Field::Barcode] = QStringLiteral("100%1%2-1").arg(i, 4, 10, QLatin1Char('0')).arg(i + 1);
    // One character for each flag, '0' or '1', so a flag can be set by writing to its position.
    r[Field::Flags] = QString(kFlagCount, u'0');
    if (i % 6 != 5) {
        r[Field::Flags][kVersionFlag] = u'1';
    }
    return r;
}

class SheetDialog : public testing::Test {
protected:
    // Writes the data file and tells the scripted dialogs where their PDFs go, but makes no form.
    // A test can therefore still replace the data file, the settings store or the list of printers
    // before start() or open() reads them.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        RecordTable table;
        for (int i = 0; i < 30; ++i) {
            table.appendRecord(record(i));
        }
        FlagCaptions captions;
        captions[kVersionFlag] = kVersionCaption;
        ASSERT_TRUE(DataFile::write(folder.filePath(DataFile::fileName()), table, captions).ok());
        dialogs.printerPaper = folder.filePath("paper.pdf");
        dialogs.previewPdf = folder.filePath("preview.pdf");
        pdfFile = folder.filePath("labels.pdf");
    }

    // Builds the window on the data file and hands it the scripted services. The old form is
    // destroyed first: assigning the new one directly would construct it while the old one still
    // existed.
    Form1& start() {
        form.reset();
        form = std::make_unique<Form1>(messages, printers, programEnd, folder.filePath(DataFile::fileName()));
        // EXPECT and not ASSERT, because the fatal macros return without a value and this function
        // returns a reference.
        EXPECT_TRUE(form->load());
        form->setSheetPrinting(dialogs, *store);
        form->setFileDialog(files);
        return *form;
    }

    // Opens the dialog through the menu action, making the form first if the test has not done so.
    // The result is also kept in `dialog`, which control(), text() and the choose functions
    // search, so open() has to come before any of them.
    SheetPrintDialog* open() {
        if (!form) {
            start();
        }
        auto* action = form->findChild<QAction*>("actionPrintSheets");
        EXPECT_NE(action, nullptr);
        action->trigger();
        // The dialog is looked up as a child of the form once trigger() has returned, so this
        // relies on the action leaving the dialog open and not waiting for it to finish.
        dialog = form->findChild<SheetPrintDialog*>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    void closeDialog() {
        dialog->findChild<QPushButton*>("closeButton")->click();
        // No event loop runs between the steps of a test, so deletions requested with
        // deleteLater() are carried out here by hand. Otherwise the next open() could find the
        // closed dialog among the form's children instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The object may be gone by now, so the pointer is not kept. The next open() sets it
        // again.
        dialog = nullptr;
    }

    // Finds a control by object name and type. findChild also matches derived classes, so
    // control<QWidget> finds a control of any kind. A missing or renamed control fails the test
    // with its name.
    template <typename T> T* control(const char* name) const {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void chooseFlag(int flag) {
        control<QRadioButton>("flagRecords")->setChecked(true);
        // The flag's number serves directly as the index in the list, which holds as long as the
        // dialog lists the flags in their order and leaves none out.
        control<QComboBox>("flagList")->setCurrentIndex(flag);
    }

    void chooseTarget(const QString& name) {
        auto* list = control<QComboBox>("printerList");
        // Looks for the data behind the entry and not its visible text, so that a printer which
        // happens to be called PDF cannot be mistaken for the PDF file target.
        const int index = list->findData(name);
        ASSERT_GE(index, 0) << name.toStdString();
        list->setCurrentIndex(index);
    }

    // As a user finds it: the maker in its list, the product number typed into the search.
    void chooseSheet(const QString& maker, const QString& part) {
        auto* makers = control<QComboBox>("makerList");
        makers->setCurrentIndex(makers->findData(maker));
        control<QLineEdit>("productSearch")->setText(part);
        auto* list = control<QTreeWidget>("sheetList");
        for (int k = 0; k < list->topLevelItemCount(); ++k) {
            QTreeWidgetItem* item = list->topLevelItem(k);
            // The search may leave several products visible, so the part number in column 1 has to
            // match exactly. Hidden rows are passed over because a user could not click them
            // either.
            if (!item->isHidden() && item->text(1) == part) {
                list->setCurrentItem(item);
                return;
            }
        }
        // Reached when no visible row matches. The list keeps whatever was selected before, so
        // later checks in the same test may then fail as well.
        ADD_FAILURE() << "no sheet " << part.toStdString();
    }

    QString text(const char* label) const { return control<QLabel>(label)->text(); }

    // `count` records, those of `rows` with a second address line that no label holds even at
    // 2.5 mm: one word of 75 Latin letters and hyphens.
    void writeRecordsWithAWordTooLong(int count, std::initializer_list<int> rows) {
        RecordTable table;
        for (int i = 0; i < count; ++i) {
            Record r = record(i);
            // The rows are counted from 0, while the dialog's messages count from 1: rows 3 and 7
            // are reported as the 4th and 8th records.
            if (std::find(rows.begin(), rows.end(), i) != rows.end()) {
                r[Field::Address2] = QStringLiteral(
                    "Supercalifragilisticexpialidocious-Building-Seven-Hundred-And-Seventy-Seven");
            }
            table.appendRecord(r);
        }
        // Written without captions, so the flags have no names in this file. Call it before
        // open(), because the form reads the file when it is made.
        ASSERT_TRUE(DataFile::write(folder.filePath(DataFile::fileName()), table, {}).ok());
    }

    // Members are destroyed in reverse order. The form stands after the folder, the store and the
    // scripted dialogs it is given, so it goes before them. Keep new objects that are handed to
    // the form above it.
    QTemporaryDir folder;
    // Has to stand before the store: members are constructed in the order of their declaration, so
    // the temporary settings are in place when the store's initializer runs.
    testsupport::TempSettings tempSettings;
    // Held by pointer so that a test can make the store anew after damaging its file or moving the
    // settings path. Do that before the form is created, since the form is given this object.
    std::unique_ptr<platform::QSettingsStore> store =
        std::make_unique<platform::QSettingsStore>(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
    testsupport::ScriptedMessageBox messages;
    testsupport::ScriptedPrintDialogs dialogs;
    testsupport::ScriptedFileDialog files;
    QString pdfFile; // where the file dialog's answer puts the PDF
    NoPrinter printers;
    testsupport::RecordingProgramEnd programEnd;
    std::unique_ptr<Form1> form;
    SheetPrintDialog* dialog = nullptr;
};

// Where the labels of Hisago ELM008 stand: 2 across and 6 down, 86.4 by 42.3 mm from (18.6, 21.2).
struct Place {
    double x, y;
};
// The label counts from 0, across and then down. Label 3 is the right one in the second row: x =
// 18.6 + 86.4 = 105 mm, y = 21.2 + 42.3 = 63.5 mm. The dialog counts the same label as the 4th.
Place elm008(int label) {
    return {18.6 + 86.4 * (label % 2), 21.2 + 42.3 * (label / 2)};
}
// The single label's layout (5 mm offsets) narrowed to the 42.3 mm label: 9.2 mm too tall, the
// three line pitches and the gap above the bars 2.3 mm less each.
constexpr double kPitch = 7.7, kBarsTop = 5 + 3 * kPitch + 4 + 4.7;

// The characters expected on one label with their places on the page: postal code, both address
// lines, and the name followed by 様. `right` and `down` are the distances in mm from the label's
// corner to the layout, 5 and 5 in the test that uses it.
std::vector<testsupport::GridCharacter> gridOf(const Record& r, Place label, double right, double down) {
    return testsupport::labelGrid({r[Field::PostalCode], r[Field::Address1], r[Field::Address2],
                                   r[Field::Name] + QStringLiteral("　様")},
                                  label.x + right, label.y + down, kPitch);
}

// The lightest and darkest grey of a window of a page, 0 black to 255 white.
std::pair<int, int> greyRange(const QString& pdf, int page, const QRectF& window) {
    QString error;
    const testsupport::Raster raster = testsupport::pdfRaster(pdf, page, 300, window, &error);
    // Needed for the callers' sake: without an image the loops below do not run and the result is
    // {0, 255}, whose second value reads like a blank window.
    EXPECT_FALSE(raster.image.isNull()) << error.toStdString();
    // Both start at the opposite end, so the first pixel sets both.
    int darkest = 255, lightest = 0;
    for (int y = 0; y < raster.image.height(); ++y) {
        for (int x = 0; x < raster.image.width(); ++x) {
            // Reads one byte per pixel, which is right for an 8-bit grey image.
            const int v = raster.image.constScanLine(y)[x];
            darkest = std::min(darkest, v);
            lightest = std::max(lightest, v);
        }
    }
    // The lightest comes first and the darkest second. The tests use `.second`: 255 means that the
    // whole window is white, a low value that something is drawn in it.
    return {lightest, darkest};
}

// The full path of a run: choose by flag, preview, write the PDF, read it back, reopen the dialog.
// 25 labels at 12 to a sheet fill two sheets and one label of a third, which gives 3 pages and
// label 2 as the next free one.
TEST_F(SheetDialog, TwentyFiveFlaggedRecordsOnAHisagoSheetPreviewedAndWrittenToPdf) {
    open();
    chooseFlag(kVersionFlag);
    EXPECT_EQ(control<QComboBox>("flagList")->currentText(),
              QStringLiteral("6. バージョンアップ通知（25件）"));
    chooseTarget(SheetPrintDialog::pdfTarget());
    chooseSheet("Hisago", "ELM008");
    EXPECT_EQ(
        text("sheetInfo"),
        QStringLiteral("Hisago ELM008: 用紙 A4（210 × 297 mm）、12面（2列 × 6行）、ラベル 86.4 × 42.3 mm"));
    // The label lacks 9.2 mm of height, taken in four equal parts of 2.3 mm: the line pitch goes
    // from 10 to 7.7 mm and the gap above the bars from 7 to 4.7 mm.
    EXPECT_EQ(text("fitInfo"),
              QStringLiteral(
                  "ラベルに合わせて、行の間隔を 7.7 mm、バーコードの上の空きを 4.7 mm に詰めて印刷します。"));
    EXPECT_EQ(text("selectionCount"), QStringLiteral("ラベル 25枚、用紙 3枚"));
    EXPECT_EQ(control<QPushButton>("outputButton")->text(), QStringLiteral("PDFに保存(&P)…"));

    control<QPushButton>("previewButton")->click();
    ASSERT_EQ(dialogs.previews, 1);
    QString error;
    EXPECT_EQ(testsupport::pdfPageCount(dialogs.previewPdf, &error), 3) << error.toStdString();

    // The answer to the box and the file dialog's choice are queued before the click, because both
    // are asked for while click() is still running.
    messages.then(Answer::Ok);
    files.then(platform::ChosenFile{pdfFile, 0});
    control<QPushButton>("outputButton")->click();
    ASSERT_EQ(files.asked().size(), 1u);
    EXPECT_EQ(files.asked()[0].title, QStringLiteral("PDFファイルに保存"));
    EXPECT_EQ(files.asked()[0].filters, QStringList{QStringLiteral("PDFファイル (*.pdf)")});
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("25枚のラベルを 3ページの PDF ファイルに保存しました。\r保存先: ") +
                  QDir::toNativeSeparators(pdfFile) +
                  QStringLiteral("\r最後の用紙は 2枚目のラベルから使えます。"));
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Information);
    EXPECT_EQ(messages.shown()[0].window, dialog) << "the dialog's box opens on the dialog";
    const QString pdf = pdfFile;
    ASSERT_EQ(testsupport::pdfPageCount(pdf, &error), 3) << error.toStdString();

    // The records with the flag, twelve to a page, each in its label.
    std::vector<int> flagged;
    // Repeats the condition in record(), so flagged[k] is the record on the k-th label. Records 5,
    // 11, 17, 23 and 29 are left out, so flagged[12], the first label of page 2, is record 14.
    for (int i = 0; i < 30; ++i) {
        if (i % 6 != 5) {
            flagged.push_back(i);
        }
    }
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        std::vector<testsupport::GridCharacter> expected;
        // Page 1 takes k from 0 to 11 and page 2 from 12 to 23. On page 3 the first condition ends
        // the loop after k = 24, which is record 28.
        for (std::size_t k = std::size_t(page - 1) * 12; k < flagged.size() && k < std::size_t(page) * 12;
             ++k) {
            const std::vector<testsupport::GridCharacter> label =
                gridOf(record(flagged[k]), elm008(int(k % 12)), 5, 5);
            expected.insert(expected.end(), label.begin(), label.end());
        }
        testsupport::expectTextOnGrid(testsupport::pdfWords(pdf, page, &error), expected);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // A second pass for the bars, which are drawn and cannot be read back as words. Each label is
    // rendered by itself at 600 dpi and its barcode decoded from the picture.
    for (std::size_t k = 0; k < flagged.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "record " << flagged[k]);
        const Place label = elm008(int(k % 12));
        const testsupport::Raster raster =
            testsupport::pdfRaster(pdf, int(k / 12) + 1, 600, QRectF(label.x, label.y, 86.4, 42.3), &error);
        ASSERT_FALSE(raster.image.isNull()) << error.toStdString();
        // The top of the bars measured on the page: 5 mm offset, three pitches of 7.7, then 4 and
        // 4.7 mm make 36.8 mm below the label's edge, which is 58 mm on the page for the first
        // row.
        const double y0 = label.y + kBarsTop;
        // The window starts 1 mm to the left of the first bar and 1 mm above the bars. Its width
        // holds 67 bars at a pitch of 1.125 mm with 2 mm to spare.
        const std::vector<testsupport::RasterBar> bars =
            testsupport::darkBars(raster, QRectF(label.x + 6, y0 - 1, 67 * 1.125 + 2, 5.5));
        // Fatal, because bars.front() below must not be called on an empty vector.
        ASSERT_EQ(bars.size(), 67u);
        EXPECT_NEAR(bars.front().leftMm, label.x + 7, 0.1);
        // Decoding the bars back to the record's own code also shows that each label carries the
        // barcode of its own record and not a neighbour's.
        EXPECT_EQ(testsupport::readCustomerBarcode(testsupport::classifyBars(bars, y0, 0.1)),
                  record(flagged[k])[Field::Barcode]);
        // 2 mm clear below the bars, inside the label.
        EXPECT_TRUE(
            testsupport::darkBars(raster, QRectF(label.x + 0.5, y0 + 3.6, 85, 42.3 - kBarsTop - 3.6 - 0.1))
                .empty());
    }

    // The outlines are in the preview only.
    const QRectF topEdge(elm008(0).x + 20, elm008(0).y - 0.3, 40, 0.6);
    // The window is a strip 0.6 mm high lying across the label's top edge, so an outline has to
    // darken it in the preview, while the same strip in the output stays pure white.
    EXPECT_LT(greyRange(dialogs.previewPdf, 1, topEdge).second, 200);
    EXPECT_EQ(greyRange(pdf, 1, topEdge).second, 255);
    // The third page's second label is unused: blank, outlined in the preview.
    const QRectF unused(elm008(1).x + 1, elm008(1).y + 1, 84, 40);
    // The window begins 1 mm inside the label and ends before its far edges, so the outline in the
    // preview falls outside it and both files have to be white here.
    EXPECT_EQ(greyRange(pdf, 3, unused).second, 255);
    EXPECT_EQ(greyRange(dialogs.previewPdf, 3, unused).second, 255);

    // The PDF target remembers the sheet and the next label.
    EXPECT_EQ(control<QSpinBox>("firstLabel")->value(), 2);
    // Closing and opening makes a new dialog, so the values checked below come from what was
    // remembered and not from controls left over.
    closeDialog();
    open();
    EXPECT_EQ(control<QComboBox>("printerList")->currentData().toString(), SheetPrintDialog::pdfTarget());
    EXPECT_EQ(control<QTreeWidget>("sheetList")->currentItem()->text(1), "ELM008");
    EXPECT_EQ(control<QSpinBox>("firstLabel")->value(), 2);
    EXPECT_EQ(text("firstLabelPlace"), QStringLiteral("（1行目、左から2枚目）"));
}

// Where the command stands in the menu, and that opening the dialog first takes over what is typed
// on the record screen.
TEST_F(SheetDialog, TheCommandIsInTheFileMenuAndStoresTheScreenFirst) {
    start();
    auto* action = form->findChild<QAction*>("actionPrintSheets");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("宛名ラベルを一括印刷(&L)…"));
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    auto* menu = form->findChild<QMenu*>("menuFile");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(action);
    // Fatal, since the next check reads the entry before it. indexOf gives -1 when the action is
    // not in the menu, and that fails here too.
    ASSERT_GT(at, 0);
    EXPECT_EQ(actions[at - 1]->objectName(), "actionPrint");

    // Unstored edits on screen count: the name typed and a flag ticked.
    form->findChild<QLineEdit*>("Text1(2)")->setText(QStringLiteral("新しい名前"));
    form->findChild<QCheckBox*>("Check1(7)")->setChecked(true);
    open();
    // The table itself has the new name, so the dialog counts what is on screen. Flag 7 is ticked
    // in this one record and has no caption, which gives the count 1 and the placeholder name in
    // the list.
    EXPECT_EQ(form->userTable().field(0, Field::Name), QStringLiteral("新しい名前"));
    EXPECT_EQ(control<QComboBox>("flagList")->itemText(7), QStringLiteral("8. （名前なし）（1件）"));

    // Without the printing services the command is there, disabled.
    Form1 bare(messages, printers, programEnd, folder.filePath(DataFile::fileName()));
    // This form loads no data and never gets setSheetPrinting(), which leaves the action disabled.
    EXPECT_FALSE(bare.findChild<QAction*>("actionPrintSheets")->isEnabled());
}

TEST_F(SheetDialog, CountsFollowThePostalCodeChoiceAndTheMailListGoesToTheClipboard) {
    // Two records lose their postal code on screen: the first (flagged), then the sixth (not).
    start();
    // An ideographic space is typed in place of the first record's postal code. It has to count as
    // no postal code, which takes the labels from 30 to 29 and those with the flag from 25 to 24
    // once the box is ticked.
    form->findChild<QLineEdit*>("Text1(4)")->setText(QStringLiteral("　"));
    open();
    EXPECT_EQ(control<QRadioButton>("allRecords")->text(), QStringLiteral("すべてのレコード(&A)（30件）"));
    EXPECT_EQ(text("selectionCount"), QStringLiteral("ラベル 30枚"));
    // The addresses use i % 20, so 30 records hold 20 different ones. Repeated addresses are
    // counted once.
    EXPECT_EQ(text("mailCount"), QStringLiteral("メールアドレス 20件"));
    control<QCheckBox>("postalCodeOnly")->setChecked(true);
    EXPECT_EQ(text("selectionCount"), QStringLiteral("ラベル 29枚"));
    EXPECT_EQ(control<QComboBox>("flagList")->itemText(kVersionFlag),
              QStringLiteral("6. バージョンアップ通知（24件）"));
    chooseFlag(kVersionFlag);
    EXPECT_EQ(text("selectionCount"), QStringLiteral("ラベル 24枚"));

    control<QPushButton>("copyMail")->click();
    // Records 1 to 29 with the flag: user1 to user19, then 20 to 28 repeat user0 to user8, of
    // which user0 (record 0, no postal code now) is new.
    QStringList expected;
    // Builds the list in the order in which the addresses first appear, since the clipboard text
    // is compared exactly. Records 1 to 19 give 16 addresses, as 5, 11 and 17 lack the flag.
    for (int i = 1; i < 20; ++i) {
        if (i % 6 != 5) {
            expected << QStringLiteral("user%1@example.jp").arg(i);
        }
    }
    for (int i = 20; i < 30; ++i) {
        // Adds an address only when an earlier record has not given it. Record 20 brings user0,
        // and record 25 brings user5, because record 5 lacks the flag and 25 has it. Together with
        // the first 16 that makes 18.
        if (i % 6 != 5 && !expected.contains(QStringLiteral("user%1@example.jp").arg(i % 20))) {
            expected << QStringLiteral("user%1@example.jp").arg(i % 20);
        }
    }
    // One address to a line, with a line end after the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), expected.join(u'\n') + u'\n');
    EXPECT_EQ(text("mailCount"), QStringLiteral("%1件のメールアドレスをコピーしました").arg(expected.size()));
}

TEST_F(SheetDialog, ASheetWhoseLabelsAreTooSmallIsRefusedWithTheSizeItNeeds) {
    open();
    chooseSheet("Hisago", "ELM009"); // 18 labels of 70 by 42.3 mm
    // The height of 42.3 mm is above the 31.5 needed, so it is the width that refuses this sheet:
    // 70 mm against 83.85.
    const QString fit = text("fitInfo");
    EXPECT_TRUE(fit.startsWith(
        QStringLiteral("このラベル（幅 70 mm、高さ 42.3 mm）には宛名とバーコードが収まりません。")))
        << fit.toStdString();
    EXPECT_TRUE(fit.endsWith(QStringLiteral("ラベルは幅 83.85 mm、高さ 31.5 mm 以上が必要です。")))
        << fit.toStdString();
    EXPECT_FALSE(control<QPushButton>("outputButton")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("previewButton")->isEnabled());
    // Smaller offsets do not make it wide enough either; a larger label does.
    control<QDoubleSpinBox>("rightOffset")->setValue(0);
    // Even with the whole 5 mm of the offset taken from 83.85 mm, 78.85 would remain, still more
    // than 70. ELM008 is 86.4 mm wide and passes.
    EXPECT_FALSE(control<QPushButton>("outputButton")->isEnabled());
    chooseSheet("Hisago", "ELM008");
    EXPECT_TRUE(control<QPushButton>("outputButton")->isEnabled());
}

// A sheet measured by the user: its description follows the fields, a layout that runs off the
// paper blocks the output, and the values return when the dialog is opened again.
TEST_F(SheetDialog, TheCustomSheetIsRememberedAndChecked) {
    open();
    control<QRadioButton>("customSheet")->setChecked(true);
    control<QDoubleSpinBox>("customRows")->setValue(8);
    control<QDoubleSpinBox>("customLabelHeight")->setValue(33.9);
    control<QDoubleSpinBox>("customPitchY")->setValue(33.9);
    EXPECT_EQ(text("sheetInfo"),
              QStringLiteral("カスタム用紙: 用紙 210 × 297 mm、16面（2列 × 8行）、ラベル 86.4 × 33.9 mm"));
    EXPECT_TRUE(control<QPushButton>("outputButton")->isEnabled());
    // 40 + 8 × 33.9 = 311.2 mm, which is past the 297 mm of the paper. The right edge stays inside
    // at 18.6 + 2 × 86.4 = 191.4 mm, so the height alone is at fault.
    control<QDoubleSpinBox>("customTopMargin")->setValue(40);
    EXPECT_EQ(
        text("fitInfo"),
        QStringLiteral(
            "ラベルが用紙からはみ出します（ラベルの右端 191.4 mm、下端 311.2 mm、用紙 210 × 297 mm）。"));
    EXPECT_FALSE(control<QPushButton>("outputButton")->isEnabled());
    // Back to a layout that fits, 12 + 271.2 = 283.2 mm, before closing. This is the state the new
    // dialog has to show.
    control<QDoubleSpinBox>("customTopMargin")->setValue(12);
    closeDialog();

    open();
    EXPECT_TRUE(control<QRadioButton>("customSheet")->isChecked());
    EXPECT_EQ(control<QDoubleSpinBox>("customRows")->value(), 8);
    EXPECT_EQ(control<QDoubleSpinBox>("customTopMargin")->value(), 12);
    // Compared exactly, so the number must come back from the store without any loss.
    EXPECT_EQ(control<QDoubleSpinBox>("customLabelHeight")->value(), 33.9);
}

TEST_F(SheetDialog, EachPrinterHasItsOwnCalibrationSheetAndNextLabel) {
    open();
    EXPECT_EQ(control<QComboBox>("printerList")->currentData().toString(), "Office Laser"); // the default
    EXPECT_EQ(control<QPushButton>("outputButton")->text(), QStringLiteral("印刷(&P)…"));
    chooseSheet("Hisago", "ELM008");
    control<QDoubleSpinBox>("calibrationRight")->setValue(1.5);
    control<QDoubleSpinBox>("calibrationDown")->setValue(-0.5);
    // Three labels of the first sheet are already used. 3 + 25 = 28 = 2 × 12 + 4, hence three
    // pages and the 5th label as the next free one.
    control<QSpinBox>("firstLabel")->setValue(4);
    chooseFlag(kVersionFlag);
    messages.then(Answer::Ok);
    control<QPushButton>("outputButton")->click();
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_EQ(dialogs.printDialogOpenedOn, "Office Laser");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("25枚のラベルを 3ページに印刷しました。\rプリンタ: Office Laser\r"
                             "最後の用紙は 5枚目のラベルから使えます。"));

    // The paper: the first flagged record on the fourth label, moved by the calibration.
    QString error;
    const std::vector<testsupport::PdfWord> words = testsupport::pdfWords(dialogs.printerPaper, 1, &error);
    ASSERT_FALSE(words.empty()) << error.toStdString();
    // Index 3 is the dialog's 4th label. The first three places of the page are empty, so the
    // first word on it belongs to this label.
    const Place fourth = elm008(3);
    // The first digit of the postal code. It begins 10 mm from the label's left edge and 5 mm
    // below its top, to which the calibration adds 1.5 and -0.5 mm: 116.5 and 68 mm on the page.
    EXPECT_EQ(words.front().text, "1");
    EXPECT_NEAR(words.front().xMinMm, fourth.x + 10 + 1.5, 0.05);
    EXPECT_NEAR(words.front().yMinMm, fourth.y + 5 - 0.5, 0.05);

    // Another printer has none of it; back on the first, all of it.
    chooseTarget("Back Room");
    // Changing the target loads that printer's own values, here the defaults, since nothing has
    // been set for it yet.
    EXPECT_EQ(control<QDoubleSpinBox>("calibrationRight")->value(), 0);
    EXPECT_EQ(control<QSpinBox>("firstLabel")->value(), 1);
    // Set without printing anything. It is kept as soon as another target is chosen, and the last
    // check of this test finds it again in a new dialog.
    control<QDoubleSpinBox>("calibrationDown")->setValue(2);
    chooseTarget("Office Laser");
    EXPECT_EQ(control<QDoubleSpinBox>("calibrationRight")->value(), 1.5);
    EXPECT_EQ(control<QDoubleSpinBox>("calibrationDown")->value(), -0.5);
    EXPECT_EQ(control<QSpinBox>("firstLabel")->value(), 5);
    closeDialog();
    open();
    EXPECT_EQ(control<QComboBox>("printerList")->currentData().toString(), "Office Laser");
    EXPECT_EQ(control<QTreeWidget>("sheetList")->currentItem()->text(1), "ELM008");
    EXPECT_EQ(control<QSpinBox>("firstLabel")->value(), 5);
    chooseTarget("Back Room");
    EXPECT_EQ(control<QDoubleSpinBox>("calibrationDown")->value(), 2);
}

TEST_F(SheetDialog, APrinterPickedInThePrintDialogPrintsWithItsOwnCalibration) {
    {
        // Stores a calibration for the second printer before the dialog exists: 2 mm to the left
        // and 3 mm down, as the positions read back below show.
        SheetMemory memory(*store);
        ASSERT_TRUE(memory.savePrinter("Back Room", {std::nullopt, -2, 3, 0}).ok());
    }
    open();
    chooseSheet("Hisago", "ELM008");
    // The dialog still has its default printer selected, and the user picks another one in the
    // print dialog. The calibration and the used labels have to follow the printer that really
    // prints.
    dialogs.printDialogChoice = "Back Room";
    messages.then(Answer::Ok);
    control<QPushButton>("outputButton")->click();
    QString error;
    const std::vector<testsupport::PdfWord> words = testsupport::pdfWords(dialogs.printerPaper, 1, &error);
    ASSERT_FALSE(words.empty()) << error.toStdString();
    EXPECT_NEAR(words.front().xMinMm, elm008(0).x + 10 - 2, 0.05);
    EXPECT_NEAR(words.front().yMinMm, elm008(0).y + 5 + 3, 0.05);
    const PrinterMemory backRoom = SheetMemory(*store).printer("Back Room");
    // Counted from 0 in the store, unlike the dialog's field, which starts at 1. 30 = 2 × 12 + 6,
    // so six labels of the last sheet are used and index 6 is the next.
    EXPECT_EQ(backRoom.nextLabel, 6); // 30 labels: two sheets and a half
    EXPECT_EQ(backRoom.calibrationRightMm, -2);
    // The printer selected in the dialog printed nothing, so no labels are counted as used for it.
    EXPECT_EQ(SheetMemory(*store).printer("Office Laser").nextLabel, 0);
}

TEST_F(SheetDialog, CancelLeavesNoFileAndNoUsedLabelsAndACancelledPrintDialogPrintsNothing) {
    open();
    chooseTarget(SheetPrintDialog::pdfTarget());
    chooseSheet("Hisago", "ELM008");
    // The scripted progress window cancels at label 7. The output has begun by then, so this
    // checks that no partly written file is left behind.
    dialogs.cancelAtLabel = 7;
    messages.then(Answer::Ok);
    files.then(platform::ChosenFile{pdfFile, 0});
    control<QPushButton>("outputButton")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("取り消しました。ラベルは印刷されていません。"));
    // The progress is reported from 0 in steps of one and ends with the value that was cancelled,
    // so no further label is drawn.
    EXPECT_EQ(dialogs.progressSeen, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(QFileInfo::exists(pdfFile));
    EXPECT_EQ(control<QSpinBox>("firstLabel")->value(), 1);

    // A file dialog cancelled: nothing asked, nothing written.
    dialogs.cancelAtLabel = -1;
    // nullopt stands for a closed file dialog. No answer is queued for a message box, as none may
    // appear, and the count of shown boxes stays at 1.
    files.then(std::nullopt);
    control<QPushButton>("outputButton")->click();
    EXPECT_EQ(messages.shown().size(), 1u);

    chooseTarget("Office Laser");
    // An empty choice makes the scripted print dialog return as cancelled.
    dialogs.printDialogChoice.clear();
    control<QPushButton>("outputButton")->click();
    // One in the whole test: the two runs with the PDF target opened no print dialog.
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(dialogs.printerPaper));
}

TEST_F(SheetDialog, LabelsWithoutTheirBarcodeAreReportedWithTheirRecords) {
    RecordTable table;
    for (int i = 0; i < 3; ++i) {
        Record r = record(i);
        // Records 0 and 2 get a code that cannot be encoded. Record 1 keeps its valid one and
        // shows that a bad barcode does not affect the label next to it.
        if (i != 1) {
            r[Field::Barcode] = QStringLiteral("100-000l"); // a lower-case L within the first 20 positions
        }
        table.appendRecord(r);
    }
    ASSERT_TRUE(DataFile::write(folder.filePath(DataFile::fileName()), table, {}).ok());
    open();
    chooseTarget(SheetPrintDialog::pdfTarget());
    chooseSheet("Hisago", "ELM008");
    messages.then(Answer::Ok);
    files.then(platform::ChosenFile{pdfFile, 0});
    control<QPushButton>("outputButton")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("3枚のラベルを 1ページの PDF ファイルに保存しました。\r保存先: ") +
                  QDir::toNativeSeparators(pdfFile) +
                  QStringLiteral("\r最後の用紙は "
                                 "4枚目のラベルから使えます。\r\r"
                                 "カスタマバーコードを印刷できなかったラベル（バーコードなしで印刷）: 2枚\r"
                                 "　1 番目のレコード（利用者0）\r　3 番目のレコード（利用者2）"));
    // The file was written in full, but labels without bars turn the report from information into
    // a warning.
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Exclamation);
    // The first label has its text and no bars; the second its bars.
    QString error;
    // The window covers the first row of the sheet, two labels of 86.4 mm side by side, so one
    // picture serves both checks below.
    const testsupport::Raster raster =
        testsupport::pdfRaster(pdfFile, 1, 300, QRectF(18.6, 21.2, 172.8, 42.3), &error);
    ASSERT_FALSE(raster.image.isNull()) << error.toStdString();
    const double y0 = 21.2 + kBarsTop;
    // The same window is used on both labels, so finding nothing here means that the bars are
    // missing and not that the search is in the wrong place: on the second label it finds all 67.
    EXPECT_TRUE(testsupport::darkBars(raster, QRectF(18.6 + 6, y0 - 1, 78, 5.5)).empty());
    EXPECT_EQ(testsupport::darkBars(raster, QRectF(18.6 + 86.4 + 6, y0 - 1, 78, 5.5)).size(), 67u);
}

TEST_F(SheetDialog, PrintingFromThePreviewWindowDrawsNoOutlinesAndCountsTheLabels) {
    open();
    chooseSheet("Hisago", "ELM008");
    // Only the last place of the first sheet is free, so the run takes one label there, two full
    // sheets and five labels on the fourth page.
    control<QSpinBox>("firstLabel")->setValue(12);
    dialogs.printFromPreview = "Office Laser";
    messages.then(Answer::Ok);
    control<QPushButton>("previewButton")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("30枚のラベルを 4ページに印刷しました。\rプリンタ: Office Laser\r"
                             "最後の用紙は 6枚目のラベルから使えます。"));
    QString error;
    EXPECT_EQ(testsupport::pdfPageCount(dialogs.printerPaper, &error), 4);
    const QRectF topEdge(elm008(0).x + 20, elm008(0).y - 0.3, 40, 0.6);
    // The first label of page 1 counts as used and gets no text, yet the preview outlines it. The
    // same strip in the print has to be white.
    EXPECT_EQ(greyRange(dialogs.printerPaper, 1, topEdge).second, 255);
    EXPECT_LT(greyRange(dialogs.previewPdf, 1, topEdge).second, 200);
    EXPECT_EQ(control<QSpinBox>("firstLabel")->value(), 6); // the twelfth and 30 more: 41 = 3 × 12 + 5
}

} // namespace

namespace {

TEST_F(SheetDialog, APrinterNamedPdfIsNotThePdfFile) {
    // Set before open(), which fills the dialog's list of printers.
    dialogs.printers = {QStringLiteral("PDF")};
    dialogs.defaultPrinter = QStringLiteral("PDF");
    open();
    auto* list = control<QComboBox>("printerList");
    // The printer and the PDF file target, two entries even though the printer's name is PDF.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), "PDF");
    EXPECT_EQ(control<QPushButton>("outputButton")->text(), QStringLiteral("印刷(&P)…"));
    EXPECT_TRUE(control<QDoubleSpinBox>("calibrationRight")->isEnabled());
    chooseTarget(SheetPrintDialog::pdfTarget());
    EXPECT_EQ(list->currentText(), QStringLiteral("PDFファイル"));
    EXPECT_EQ(control<QPushButton>("outputButton")->text(), QStringLiteral("PDFに保存(&P)…"));
    // The calibration corrects where a printer puts the image on the paper, so it can be changed
    // for a printer but not for a PDF file.
    EXPECT_FALSE(control<QDoubleSpinBox>("calibrationRight")->isEnabled());
}

TEST_F(SheetDialog, WithoutTheSheetDatabaseOnlyAMeasuredSheetIsOffered) {
    RecordTable table;
    table.appendRecord(record(0));
    // Made directly and without a form, so that the list of folders can be given. The only one
    // does not exist, which leaves the dialog with no products.
    SheetPrintDialog bare(table, {}, "5", "5",
                          {messages, dialogs, files, *store, {folder.filePath("nowhere")}});
    EXPECT_EQ(bare.findChild<QTreeWidget*>("sheetList")->topLevelItemCount(), 0);
    EXPECT_TRUE(bare.findChild<QLabel*>("fitInfo")->text().contains(QStringLiteral("glabels-data")));
    EXPECT_FALSE(bare.findChild<QPushButton*>("outputButton")->isEnabled());
    // A sheet described by its measurements needs no database, so the choice alone makes output
    // possible.
    bare.findChild<QRadioButton*>("customSheet")->setChecked(true);
    EXPECT_TRUE(bare.findChild<QPushButton*>("outputButton")->isEnabled());
}

// Products of the user's own templates that the reader left out (two billion labels, labels off the
// page, overlapping) are said in one quiet line under the list, named with their reasons behind
// 詳細, and never offered; the good product of the same file is.
TEST_F(SheetDialog, ProductsLeftOutOfTheUsersTemplatesAreSaidUnderTheListAndNamedInTheDetails) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    // Declared before dataFolders, so the folder is removed only after the data folders have been
    // set back.
    QTemporaryDir home;
    const QString templates = home.filePath("libglabels-3.0/templates");
    ASSERT_TRUE(QDir().mkpath(templates));
    // Both files are copied side by side into the templates folder, without their subfolders. The
    // second brings the paper sizes, as the installed glabels-data is out of reach in this test.
    for (const char* file : {"hostile/hostile-templates.xml", "system/paper-sizes.xml"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(SHEET_FIXTURES "/") + QLatin1String(file),
                                templates + u'/' + QFileInfo(QLatin1String(file)).fileName()));
    }
    // Has to be in place before open(), because the templates are looked for in the data folders
    // in force at that time.
    const testsupport::PostalFolders dataFolders(home.path(), QString());
    open();
    auto* list = control<QTreeWidget>("sheetList");
    QStringList parts;
    for (int k = 0; k < list->topLevelItemCount(); ++k) {
        parts << list->topLevelItem(k)->text(0) + u' ' + list->topLevelItem(k)->text(1);
    }
    // Exact equality shows two things: none of the bad products is offered, and none from the
    // installed database slips in.
    EXPECT_EQ(parts, QStringList{QStringLiteral("Evil GOOD")});

    auto* line = control<QLabel>("leftOutSheets");
    // isVisibleTo() asks whether the label would show once the dialog is shown, so the check does
    // not depend on the dialog being on screen.
    EXPECT_TRUE(line->isVisibleTo(dialog));
    EXPECT_EQ(line->text(), QStringLiteral("10 件の用紙は読めないか寸法が正しくないため表示していません。"));
    EXPECT_TRUE(line->toolTip().contains(
        QStringLiteral("Evil HUGE: ラベルが 2147483647 枚あります（1000 枚まで）。")))
        << line->toolTip().toStdString();

    messages.then(Answer::Ok);
    control<QPushButton>("leftOutDetails")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    const testsupport::ShownBox& box = messages.shown().front();
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.window, dialog);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("ラベル用紙のデータベースの次の 10 件は")))
        << box.text.toStdString();
    for (const char* named : {"Evil OFFPAGE: ラベルが用紙からはみ出します", "Evil ZEROPITCH: ピッチ",
                              "Evil TWOGRIDS: 二つの配置のラベルが重なります", "Evil TENTHOUSAND: "}) {
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(named))) << named;
    }
    closeDialog();
}

// Rostera's own store with a damaged line: told once at start, over the window with its records,
// naming the copy kept beside it; the sheets are offered all the same.
TEST_F(SheetDialog, ADamagedStoreIsToldOnceAtStartOverTheWindow) {
#ifdef _WIN32
    GTEST_SKIP() << "the store is the registry on Windows, which has no file to damage";
#endif
    // Asks QSettings itself for the path, so the damage goes into the very file that the store
    // will open.
    const QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vantoki", "Rostera").fileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    const QByteArray damaged = "[General]\nprinter=PDF\\\nsheet=Hisago\n";
    {
        // The inner block closes the file, and with it writes the buffered bytes, before the store
        // reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(damaged);
    }
    // The fixture's store was made before the file was damaged. This one reads the damaged file.
    store = std::make_unique<platform::QSettingsStore>(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
    messages.then(Answer::Ok);
    // As the program starts: the store given before the data file is read.
    form = std::make_unique<Form1>(messages, printers, programEnd, folder.filePath(DataFile::fileName()));
    form->setSheetPrinting(dialogs, *store);
    form->setFileDialog(files);
    // The message appears during load(), not when the store is handed over, so by then there is a
    // window with records for the box to open on.
    ASSERT_TRUE(form->load());
    ASSERT_EQ(messages.shown().size(), 1u);
    const testsupport::ShownBox& box = messages.shown().front();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("設定ファイルを最後まで読み取れませんでした")))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(file)) << box.text.toStdString();
    // The copy's name ends in something that differs from run to run, so it is found by a pattern.
    // There has to be exactly one.
    const QStringList copies =
        QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("Rostera.conf.damaged-*")});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(box.text.contains(QStringLiteral("元の設定ファイルは「%1」に残してあります。")
                                      .arg(QFileInfo(file).absoluteDir().filePath(copies[0]))))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("設定ファイルは次に設定を記憶するときに書き直します。")));
    EXPECT_EQ(box.icon, platform::Icon::Exclamation);
    EXPECT_EQ(box.window, form.get());
    // The copy is compared byte by byte: what the user had in the file can still be recovered from
    // it after the settings are written again.
    EXPECT_EQ(testsupport::readFile(QFileInfo(file).absoluteDir().filePath(copies[0])), damaged);
    // The form already exists, so open() uses it and does not call start(), which would read
    // everything a second time.
    open();
    EXPECT_GT(control<QTreeWidget>("sheetList")->topLevelItemCount(), 0);
    closeDialog();
    EXPECT_EQ(messages.shown().size(), 1u) << "told once";
}

// Nothing left out, nothing said.
TEST_F(SheetDialog, ADatabaseWithNothingLeftOutHasNoSuchLine) {
    RecordTable table;
    table.appendRecord(record(0));
    SheetPrintDialog bare(table, {}, "5", "5",
                          {messages, dialogs, files, *store, {folder.filePath("nowhere")}});
    // The two controls are not created at all, as opposed to being created and hidden.
    EXPECT_EQ(bare.findChild<QLabel*>("leftOutSheets"), nullptr);
    EXPECT_EQ(bare.findChild<QPushButton*>("leftOutDetails"), nullptr);
}

} // namespace

namespace {

// Settings that cannot be written are told each time they are saved, and the work goes on: the
// labels are written all the same and the dialog stays usable.
TEST_F(SheetDialog, SettingsThatCannotBeSavedAreReportedAndThePrintGoesOn) {
    testsupport::ReadOnlyFolder locked;
    // Locking can fail, for example for an account that file permissions do not hold back. The
    // test would then prove nothing, so it is skipped.
    if (!locked.lock()) {
        GTEST_SKIP() << "no folder can be made read-only here";
    }
    // setPath() affects only QSettings objects created afterwards, which is why the store is made
    // anew on the next line.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, locked.path());
    store = std::make_unique<platform::QSettingsStore>(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
    files.then(platform::ChosenFile{pdfFile, 0});
    open();
    // Leaving the default printer remembers what was set for it.
    messages.then(Answer::Ok);
    // The first attempt to save and so the first box. Its text is kept in `refused` and compared
    // with the later ones, which have to be the same.
    chooseTarget(SheetPrintDialog::pdfTarget());
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString refused = messages.shown()[0].text;
    EXPECT_TRUE(refused.startsWith(QStringLiteral("設定を保存できません（書き込みが拒否されました）: ")))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("Rostera.conf"))) << refused.toStdString();
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Exclamation);

    chooseSheet("Hisago", "ELM008");
    // Two boxes are expected from one click: first the refused settings, then the report of the
    // labels written.
    messages.then(Answer::Ok).then(Answer::Ok);
    control<QPushButton>("outputButton")->click();
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[1].text, refused);
    EXPECT_TRUE(messages.shown()[2].text.startsWith(
        QStringLiteral("30枚のラベルを 3ページの PDF ファイルに保存しました。")))
        << messages.shown()[2].text.toStdString();
    EXPECT_EQ(messages.shown()[2].icon, platform::Icon::Information);
    QString error;
    EXPECT_EQ(testsupport::pdfPageCount(pdfFile, &error), 3) << error.toStdString();
    // A refused save must not end the program.
    EXPECT_FALSE(programEnd.ended());

    // Closing the dialog saves once more, so a third refusal needs its own answer.
    messages.then(Answer::Ok);
    closeDialog();
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.shown()[3].text, refused);
}

#ifndef _WIN32 // a small file system of the test's own is made through Linux's mount namespaces
// 「PDFに保存」 with the temporary folder on a file system that has 8 KB left: Qt's PDF writer cuts
// the draft there without a word. The run is reported as failed with the system's reason, and the
// PDF that was there stays as it was.
TEST_F(SheetDialog, AFullTemporaryFolderFailsTheRunAndTheOldPdfStays) {
    // The content is a marker and no real PDF. Finding it unchanged later shows that the file was
    // neither replaced nor emptied.
    QFile old(pdfFile);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old labels");
    old.close();
    QTemporaryDir temporary;
    // The small file system holds 256 KB (256 << 10 bytes) and covers just the temporary folder.
    // The target PDF stays on the normal one, so a failure comes from the draft. The lambda
    // returns its findings as one string, which is checked outside it.
    const auto outcome = testsupport::runOnSmallFileSystem(temporary.path(), 256 << 10, [&] {
        // Qt takes its temporary folder from TMPDIR, so this sends the draft to the small file
        // system. It has to be set before the output starts.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        if (!testsupport::fillLeaving(temporary.path(), 8192)) {
            return QStringLiteral("cannot fill");
        }
        files.then(platform::ChosenFile{pdfFile, 0});
        open();
        chooseTarget(SheetPrintDialog::pdfTarget());
        chooseSheet("Hisago", "ELM008");
        messages.then(Answer::Ok);
        control<QPushButton>("outputButton")->click();
        QStringList report;
        for (const testsupport::ShownBox& box : messages.shown()) {
            report << box.text;
        }
        // Collected after the box texts: first the content of the old PDF, then what is left in
        // the temporary folder. Hidden entries are listed too, so a forgotten draft would show.
        report << QString::fromLatin1(testsupport::readFile(pdfFile));
        report << QDir(temporary.path())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                      .join(u' ');
        closeDialog();
        // The dialog and the form are taken down inside the lambda, while the small file system is
        // still there.
        form.reset();
        return testsupport::joinReport(report);
    });
    if (!outcome) {
        GTEST_SKIP() << "no file system of its own can be made here";
    }
    ASSERT_TRUE(outcome->exitedNormally) << outcome->report.toStdString();
    const QStringList report = testsupport::splitReport(outcome->report);
    // Three parts, of which the last two are there in any case, so exactly one box was shown.
    ASSERT_EQ(report.size(), 3) << outcome->report.toStdString();
    EXPECT_TRUE(report[0].startsWith(QStringLiteral("印刷できませんでした。\r"))) << report[0].toStdString();
    // The expected reason is taken from the system's own text for ENOSPC, so the check does not
    // depend on the wording of one C library.
    EXPECT_TRUE(report[0].contains(QString::fromLocal8Bit(std::generic_category().message(ENOSPC))))
        << report[0].toStdString();
    EXPECT_EQ(report[1], QStringLiteral("old labels"));
    EXPECT_EQ(report[2], QStringLiteral("filler")) << "the draft's folder is gone with the run";
}
#endif

// A PDF file that cannot be replaced (its folder takes no new file) keeps its old bytes, and the
// run is reported as failed, with nothing remembered as used.
TEST_F(SheetDialog, APdfThatCannotBeWrittenIsReportedAndTheOldFileKept) {
    testsupport::ReadOnlyFolder locked;
    // The old file has to be added before the folder is locked.
    locked.addFile("labels.pdf", "old labels");
    if (!locked.lock()) {
        GTEST_SKIP() << "no folder can be made read-only here";
    }
    // Replaces the fixture's path, whose folder can be written to.
    pdfFile = locked.filePath("labels.pdf");
    files.then(platform::ChosenFile{pdfFile, 0});
    open();
    chooseTarget(SheetPrintDialog::pdfTarget());
    chooseSheet("Hisago", "ELM008");
    messages.then(Answer::Ok);
    control<QPushButton>("outputButton")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("印刷できませんでした。\r")))
        << messages.shown()[0].text.toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("labels.pdf")))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Exclamation);
    QFile old(pdfFile);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old labels");
    // The labels of a failed run do not count as used, so the next run starts on the same label.
    EXPECT_EQ(control<QSpinBox>("firstLabel")->value(), 1);
}

} // namespace

namespace {

// A 1366 × 768 screen with 40 pixels of task bar: the dialog as it opens, and at its smallest,
// fits, and the preview and output buttons stand inside it.
TEST_F(SheetDialog, FitsAScreenOf1366By768WithATaskBar) {
    open();
    // Shown for real, because isVisible() below is false for the controls of a window that has not
    // been shown.
    dialog->show();
    QApplication::processEvents();
    for (const QSize size : {dialog->size(), dialog->minimumSizeHint()}) {
        SCOPED_TRACE(testing::Message() << size.width() << " × " << size.height());
        // 768 - 40 = 728 pixels are left above the task bar.
        EXPECT_LE(size.height(), 728);
        EXPECT_LE(size.width(), 1366);
    }
    dialog->resize(dialog->minimumSizeHint());
    // Lets the layout place the buttons for the new size before their positions are read.
    QApplication::processEvents();
    for (const char* name : {"previewButton", "outputButton"}) {
        auto* button = control<QPushButton>(name);
        // A button's own position is relative to its parent, so it is mapped into the dialog's
        // coordinates before the comparison.
        const QRect inDialog(button->mapTo(dialog, QPoint(0, 0)), button->size());
        EXPECT_TRUE(dialog->rect().contains(inDialog)) << name;
        EXPECT_TRUE(button->isVisible()) << name;
    }
    // Only a note in the test's output with the sizes measured, useful when the limit is close.
    // Nothing depends on it.
    std::printf("sheet dialog: %d × %d, at its smallest %d × %d\n", dialog->width(), dialog->height(),
                dialog->minimumSizeHint().width(), dialog->minimumSizeHint().height());
}

} // namespace

namespace {

// What a screen reader hears of the dialog: every control named, the boxes by their labels
// without the access key and the colon, the lists by what they hold, not by their current item.
TEST_F(SheetDialog, EveryControlIsNamed) {
    open();
    // Checks that all the controls have some name. The table below then checks the exact wording
    // for those whose name has to be worked out.
    testsupport::expectEveryControlNamed(*dialog);
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"flagList", "フラグ"},
        {"printerList", "プリンタ"},
        {"makerList", "メーカー"},
        {"sheetList", "製品のラベル用紙"},
        {"productSearch", "検索"},
        {"firstLabel", "最初のラベル"},
        {"calibrationRight", "プリンタの補正 右に"},
        {"customPageWidth", "用紙の幅"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(testsupport::controlName(control<QWidget>(c.control)).toStdString(), c.name);
    }
    closeDialog();
}

} // namespace

namespace {

// Two records whose second address line is one word too long for the label even at 2.5 mm: red
// in the preview with the reason, listed before the output with the choice to go back or to go
// on without them, and named in the report, which comes once the progress window has closed.
TEST_F(SheetDialog, LabelsThatCannotBeSetCompletelyAreShownListedAndLeftOut) {
    // Rows 3 and 7, so the first affected label is the fourth one on the sheet, elm008(3).
    writeRecordsWithAWordTooLong(30, {3, 7});
    open();
    chooseTarget(SheetPrintDialog::pdfTarget());
    chooseSheet("Hisago", "ELM008");

    control<QPushButton>("previewButton")->click();
    QString error;
    const std::vector<testsupport::PdfWord> preview = testsupport::pdfWords(dialogs.previewPdf, 1, &error);
    QString fourth; // the fourth label's words, where record 4 stands
    for (const testsupport::PdfWord& w : preview) {
        // Keeps the words that begin inside the fourth label. They are joined without spaces, as
        // the reader may split a Japanese sentence into several words.
        if (w.xMinMm > elm008(3).x && w.xMinMm < elm008(3).x + 86.4 && w.yMinMm > elm008(3).y &&
            w.yMinMm < elm008(3).y + 42.3) {
            fourth += w.text;
        }
    }
    EXPECT_TRUE(fourth.contains(QStringLiteral("このラベルは印刷されません"))) << fourth.toStdString();
    EXPECT_TRUE(fourth.contains(QStringLiteral("「住所２」の「Supercalifragili…」は区切れず")))
        << fourth.toStdString();
    // The notice is red, not black: ink, but no black, in a grey rendering of its first lines.
    const int darkest =
        greyRange(dialogs.previewPdf, 1, QRectF(elm008(3).x + 10, elm008(3).y + 5, 70, 12)).second;
    // Black text would bring the darkest pixel close to 0 and a blank area would leave it at 255.
    // Red turns into a grey in between.
    EXPECT_GT(darkest, 30);
    EXPECT_LT(darkest, 200);

    // Going back prints and writes nothing.
    messages.then(Answer::No);
    control<QPushButton>("outputButton")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].buttons, platform::Buttons::YesNo);
    // Going back is the default, so pressing Enter without reading does not drop any records.
    EXPECT_EQ(messages.shown()[0].defaultAnswer, Answer::No);
    const QString question = messages.shown()[0].text;
    EXPECT_TRUE(question.startsWith(
        QStringLiteral("次の 2件のレコードは、宛名の文字をすべてはラベルに収められません。\r"
                       "　4 番目のレコード（利用者3）: 「住所２」の「")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("　8 番目のレコード（利用者7）: ")))
        << question.toStdString();
    // The question comes before the file dialog: whoever goes back is not asked for a file name
    // first.
    EXPECT_TRUE(files.asked().empty());
    EXPECT_FALSE(QFileInfo::exists(pdfFile));

    // Going on leaves them out; the progress window is closed before the report.
    std::size_t shownWhenProgressClosed = 99;
    // Notes how many boxes had been shown when the progress window closed. The start value 99
    // cannot be a real count, so it would show that the callback never ran.
    dialogs.progressClosed = [&] { shownWhenProgressClosed = messages.shown().size(); };
    messages.then(Answer::Yes).then(Answer::Ok);
    files.then(platform::ChosenFile{pdfFile, 0});
    control<QPushButton>("outputButton")->click();
    ASSERT_EQ(messages.shown().size(), 3u);
    // Two questions, one from each click. The report is the third box and so came after the
    // progress window had closed.
    EXPECT_EQ(shownWhenProgressClosed, 2u);
    const QString report = messages.shown()[2].text;
    // 30 - 2 = 28 = 2 × 12 + 4: three pages, with the 5th label as the next free one.
    EXPECT_TRUE(report.startsWith(QStringLiteral("28枚のラベルを 3ページの PDF ファイルに保存しました。")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("最後の用紙は 5枚目のラベルから使えます。")))
        << report.toStdString();
    EXPECT_TRUE(
        report.endsWith(QStringLiteral("宛名がラベルに収まらないため除いたレコード（印刷していません）: 2件\r"
                                       "　4 番目のレコード（利用者3）\r　8 番目のレコード（利用者7）")))
        << report.toStdString();
    EXPECT_EQ(messages.shown()[2].icon, platform::Icon::Exclamation);
    // Record 5 takes the fourth label.
    const std::vector<testsupport::PdfWord> printed = testsupport::pdfWords(pdfFile, 1, &error);
    bool fifthOnFourth = false;
    for (const testsupport::PdfWord& w : printed) {
        // The label is in the right-hand column, so a lower limit for x is enough. Finding 利用者4
        // here shows that the records after a dropped one move up and leave no empty label.
        fifthOnFourth =
            fifthOnFourth || (w.text.contains(QStringLiteral("利用者4")) && w.xMinMm > elm008(3).x &&
                              w.yMinMm > elm008(3).y && w.yMinMm < elm008(3).y + 42.3);
        EXPECT_FALSE(w.text.contains(QStringLiteral("Supercalifragilistic")));
    }
    EXPECT_TRUE(fifthOnFourth);
}

} // namespace

namespace {

// The check before the mailing: its count in the dialog, its list, and a record chosen there
// shown on the record screen, the dialog closed and its choices kept for the next opening.
TEST_F(SheetDialog, TheCheckListsTheRecordsAndShowsTheOneChosen) {
    open();
    chooseFlag(kVersionFlag);
    chooseSheet("Hisago", "ELM008");
    control<QPushButton>("checkButton")->click();
    // Records 21 to 30 repeat the e-mail addresses of records 1 to 10.
    EXPECT_TRUE(text("checkInfo").contains(QStringLiteral("同じ人が二度 ")) &&
                text("checkInfo").startsWith(QStringLiteral("点検: 問題のあるレコード ")))
        << text("checkInfo").toStdString();
    auto* list = dialog->findChild<QDialog*>("MailingCheckDialog");
    ASSERT_NE(list, nullptr);
    auto* problems = list->findChild<QTreeWidget*>("problemList");
    ASSERT_NE(problems, nullptr);
    testsupport::expectEveryControlNamed(*list);
    QTreeWidgetItem* chosen = nullptr;
    for (int k = 0; k < problems->topLevelItemCount(); ++k) {
        QTreeWidgetItem* item = problems->topLevelItem(k);
        // A record may be listed with several problems, so both the record and the kind have to
        // match. 利用者21 has the address user1 (21 % 20 = 1), the same as 利用者1, and both have the
        // flag.
        if (item->text(0) == QStringLiteral("22 番目のレコード（利用者21）") &&
            item->text(1) == QStringLiteral("同じ人が二度")) {
            chosen = item;
            EXPECT_EQ(item->text(2), QStringLiteral("2 番目のレコード（利用者1）とメールアドレスが同じ"));
        }
    }
    ASSERT_NE(chosen, nullptr);
    problems->setCurrentItem(chosen);
    list->findChild<QPushButton*>("showRecordButton")->click();
    // Carries out the pending deletion, so the next line can check that the dialog has really gone
    // and is not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<SheetPrintDialog*>(), nullptr);
    // Counted from 0, so 21 is the 22nd record of the list.
    EXPECT_EQ(form->currentRecord(), 21);

    // The fixture's pointer still refers to the deleted dialog until open() replaces it, so
    // control() must not be used in between.
    open();
    EXPECT_TRUE(control<QRadioButton>("flagRecords")->isChecked());
    EXPECT_EQ(control<QComboBox>("flagList")->currentIndex(), kVersionFlag);
}

} // namespace

namespace {

// The search as a Japanese user types it, and the products' descriptions in Japanese from
// glabels-data's own catalogue.
TEST_F(SheetDialog, TheSearchFindsTheMakerByItsJapaneseNameAndTheDescriptionsAreJapanese) {
    open();
    auto* list = control<QTreeWidget>("sheetList");
    // The result of a search as the user sees it: how many rows are not hidden, and which makers
    // they belong to, each once.
    auto shown = [&] {
        QStringList makers;
        int count = 0;
        for (int k = 0; k < list->topLevelItemCount(); ++k) {
            if (!list->topLevelItem(k)->isHidden()) {
                ++count;
                makers << list->topLevelItem(k)->text(0);
            }
        }
        makers.removeDuplicates();
        return std::make_pair(count, makers);
    };
    control<QLineEdit>("productSearch")->setText(QStringLiteral("Hisago"));
    const auto hisago = shown();
    // A floor and not an exact number, so that another release of glabels-data does not break the
    // test. It also keeps the comparisons below from passing on an empty list.
    ASSERT_GT(hisago.first, 100);
    EXPECT_EQ(hisago.second, QStringList{QStringLiteral("Hisago")});
    // Katakana, hiragana, lower case, capitals and full-width letters all have to find the same
    // products as the plain spelling, by count and by maker.
    for (const char* typed : {"ヒサゴ", "ひさご", "hisago", "HISAGO", "ＨＩＳＡＧＯ"}) {
        SCOPED_TRACE(typed);
        control<QLineEdit>("productSearch")->setText(QString::fromUtf8(typed));
        EXPECT_EQ(shown(), hisago);
    }
    control<QLineEdit>("productSearch")->setText(QStringLiteral("elm008"));
    // Typed in lower case, and still the only row left visible. The loop then finds that row and
    // reads its description columns.
    ASSERT_EQ(shown().first, 1);
    for (int k = 0; k < list->topLevelItemCount(); ++k) {
        if (!list->topLevelItem(k)->isHidden()) {
            EXPECT_EQ(list->topLevelItem(k)->text(5), QStringLiteral("長方形のラベル"));
            EXPECT_EQ(list->topLevelItem(k)->text(6), QStringLiteral("長方形のラベル"));
        }
    }
    control<QLineEdit>("productSearch")->setText(QStringLiteral("名刺"));
    // The Japanese word for a business card has to find something too. The exact number is left
    // open, as it depends on the installed database.
    EXPECT_GT(shown().first, 0);
}

} // namespace

namespace {

// Printing from the preview window asks the same question first; going back prints nothing.
TEST_F(SheetDialog, PrintingFromThePreviewAsksAboutTheLabelsThatCannotBeSet) {
    writeRecordsWithAWordTooLong(5, {1});
    open();
    chooseSheet("Hisago", "ELM008");
    // Stays set for both clicks, so each time the preview window opens it tries to print on this
    // printer.
    dialogs.printFromPreview = "Office Laser";
    messages.then(Answer::No);
    control<QPushButton>("previewButton")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("次の 1件のレコードは、")));
    // The scripted printer writes its output to this file, so its absence shows that nothing was
    // printed.
    EXPECT_FALSE(QFileInfo::exists(dialogs.printerPaper));

    messages.then(Answer::Yes).then(Answer::Ok);
    control<QPushButton>("previewButton")->click();
    // The boxes add up over both clicks: the question answered with No, the question answered with
    // Yes, and the report. One of the five records is left out, so four labels are printed.
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_TRUE(messages.shown()[2].text.startsWith(
        QStringLiteral("4枚のラベルを 1ページに印刷しました。\rプリンタ: Office Laser\r")))
        << messages.shown()[2].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dialogs.printerPaper));
}

} // namespace
