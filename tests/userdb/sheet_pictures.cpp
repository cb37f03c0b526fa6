// Renders the README's pictures of labels on sheets:
//   rostera_sheet_pictures <sheet.pdf> <dialog.png>
// A Hisago ELM008 sheet (12 labels on A4) of glabels-data with ten labels of realistic addresses,
// long ones among them, from the third on, as the preview shows it (outlines included), and the
// dialog choosing it. Records and settings
// live in temporary folders.
#include "SheetPrintDialog.h"
#include "labels/LabelSelection.h"
#include "postal/BarcodeFromAddress.h"
#include "postal/PostalDictionary.h"

#include "RealisticAddresses.h"

#include "PdfFilePage.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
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

// Ten of the realistic addresses, long ones among them (a building name and room wrapped onto a
// line of its own, lines set narrower), in the order they appear on the sheet.
const int kAddresses[] = {0, 16, 10, 6, 12, 4, 2, 14, 15, 9};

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
    userdb::PostalDictionary dictionary;
    for (const int i : kAddresses) {
        const userdb::LabelText text = testsupport::realisticLabel(i);
        userdb::Record r;
        r[userdb::Field::Name] = text.name;
        r[userdb::Field::PostalCode] = text.postalCode;
        r[userdb::Field::Address1] = text.address1;
        r[userdb::Field::Address2] = text.address2;
        // The data the rules give, as 「バーコードを一括作成」 makes it, where the dictionary is installed.
        const auto derived =
            userdb::barcodeFromAddress(dictionary, text.postalCode, text.address1, text.address2);
        r[userdb::Field::Barcode] = derived.ok() ? derived->data : text.barcodeData;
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
    userdb::SheetPrintDialog dialog(
        table, captions, QStringLiteral("5"), QStringLiteral("5"),
        {messages, printers, files, settings, userdb::sheetTemplateFolders(), &dictionary});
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
    // The check's count comes a moment after the choices rest.
    QEventLoop wait;
    QTimer::singleShot(600, &wait, &QEventLoop::quit);
    wait.exec();
    QApplication::processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
