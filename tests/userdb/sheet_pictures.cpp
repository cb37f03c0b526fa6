// Renders the README's pictures of labels on sheets:
//   rostera_sheet_pictures <sheet.pdf> <dialog.png>
// A Hisago ELM008 sheet (12 labels on A4) of glabels-data with ten labels from the third on, as
// the preview shows it (outlines included), and the dialog choosing it. Records and settings
// live in temporary folders.
#include "SheetPrintDialog.h"
#include "labels/LabelSelection.h"

#include "PdfFilePage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "QSettingsStore.h"

#include <cstdio>

namespace {

class NoBoxes final : public platform::MessageBox {
public:
    platform::Answer show(const QString& text, platform::Buttons, platform::Icon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return platform::Answer::Ok;
    }
};

// One printer and no dialogs: nothing is printed.
class OnePrinter final : public platform::PrintDialogs {
public:
    QStringList printerNames() const override { return {QStringLiteral("Office Laser")}; }
    QString defaultPrinterName() const override { return QStringLiteral("Office Laser"); }
    platform::Result<std::unique_ptr<platform::PrinterPage>> choosePrinter(QWidget*, QString*, double,
                                                                           double) override {
        return nullptr;
    }
    std::unique_ptr<platform::PrinterPage> openPdf(const QString&) override { return nullptr; }
    void preview(QWidget*, double, double, const PaintPages&) override {}
    std::unique_ptr<platform::Progress> progress(QWidget*, const QString&, int) override { return nullptr; }
};

class NoFiles final : public platform::FileDialog {
public:
    std::optional<platform::ChosenFile> fileToSave(const QString&, const QString&, const QStringList&,
                                                   int) override {
        return std::nullopt;
    }
    std::optional<platform::ChosenFile> fileToOpen(const QString&, const QString&,
                                                   const QStringList&) override {
        return std::nullopt;
    }
};

const char* const kNames[][5] = {
    {"山田　太郎", "100-0001", "東京都千代田区千代田", "1-1", "1000001-1-1"},
    {"佐藤　花子", "530-0001", "大阪府大阪市北区梅田", "3-1-3", "5300001-3-1-3"},
    {"鈴木　一郎", "060-0806", "北海道札幌市北区北六条西", "4-1", "0600806-4-1"},
    {"高橋　美咲", "980-0021", "宮城県仙台市青葉区中央", "1-10-1", "9800021-1-10-1"},
    {"田中　健", "460-0008", "愛知県名古屋市中区栄", "3-4-5", "4600008-3-4-5"},
    {"伊藤　さくら", "812-0011", "福岡県福岡市博多区博多駅前", "2-1-1", "8120011-2-1-1"},
    {"渡辺　翔", "730-0011", "広島県広島市中区基町", "6-78", "7300011-6-78"},
    {"中村　優子", "900-0006", "沖縄県那覇市おもろまち", "1-1-1", "9000006-1-1-1"},
    {"小林　誠", "380-0836", "長野県長野市南県町", "692-2", "3800836-692-2"},
    {"加藤　葵", "260-0013", "千葉県千葉市中央区中央", "4-17-8", "2600013-4-17-8"},
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rostera_sheet_pictures <sheet.pdf> <dialog.png>\n");
        return 2;
    }
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());

    userdb::RecordTable table;
    for (const auto& fields : kNames) {
        userdb::Record r;
        r[userdb::Field::Name] = QString::fromUtf8(fields[0]);
        r[userdb::Field::PostalCode] = QString::fromUtf8(fields[1]);
        r[userdb::Field::Address1] = QString::fromUtf8(fields[2]);
        r[userdb::Field::Address2] = QString::fromUtf8(fields[3]);
        r[userdb::Field::Barcode] =
            QString::fromUtf8(fields[4]); // the postal code without its hyphen, then the address number
        r[userdb::Field::Flags] = QString(userdb::kFlagCount, u'0');
        r[userdb::Field::Flags][5] = u'1';
        table.appendRecord(r);
    }

    const userdb::SheetDatabase database = userdb::readSheetTemplates(userdb::sheetTemplateFolders());
    const auto sheet =
        std::find_if(database.sheets.begin(), database.sheets.end(),
                     [](const userdb::LabelSheet& s) { return s.maker == u"Hisago" && s.part == u"ELM008"; });
    if (sheet == database.sheets.end()) {
        std::fprintf(stderr, "Hisago ELM008 not found: is glabels-data installed?\n");
        return 1;
    }
    userdb::SheetRun run;
    run.sheet = *sheet;
    run.spacing = userdb::fitLabel(sheet->labelSize(), 5, 5).value();
    run.firstLabel = 2;
    run.outlines = true;
    std::vector<userdb::SheetLabel> labels;
    for (int row = 0; row < table.recordCount(); ++row) {
        labels.push_back({row, userdb::labelTextOf(table, row)});
    }
    platform::PdfFilePage page(QString::fromLocal8Bit(argv[1]));
    (void)userdb::printSheets(page, run, labels);
    if (const platform::Result<> ended = page.endDocument(); !ended) {
        std::fprintf(stderr, "%s\n", qPrintable(ended.message()));
        return 1;
    }

    userdb::FlagCaptions captions;
    captions[5] = QStringLiteral("バージョンアップ通知");
    NoBoxes messages;
    OnePrinter printers;
    NoFiles files;
    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
    userdb::SheetPrintDialog dialog(table, captions, QStringLiteral("5"), QStringLiteral("5"),
                                    {messages, printers, files, settings, userdb::sheetTemplateFolders()});
    dialog.findChild<QRadioButton*>(QStringLiteral("flagRecords"))->setChecked(true);
    dialog.findChild<QComboBox*>(QStringLiteral("flagList"))->setCurrentIndex(5);
    auto* makers = dialog.findChild<QComboBox*>(QStringLiteral("makerList"));
    makers->setCurrentIndex(makers->findData(QStringLiteral("Hisago")));
    dialog.findChild<QLineEdit*>(QStringLiteral("productSearch"))->setText(QStringLiteral("ELM00"));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("sheetList"));
    for (int k = 0; k < list->topLevelItemCount(); ++k) {
        if (list->topLevelItem(k)->text(1) == u"ELM008") {
            list->setCurrentItem(list->topLevelItem(k));
        }
    }
    dialog.findChild<QSpinBox*>(QStringLiteral("firstLabel"))->setValue(3);
    dialog.resize(760, dialog.sizeHint().height());
    dialog.show();
    QApplication::processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
