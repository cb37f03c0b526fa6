// The runs of the sheet dialog: the preview, printing and writing a PDF file.
#include "RecordChoiceBox.h"
#include "SheetChooser.h"
#include "SheetPrintDialog.h"
#include "labels/LabelSelection.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QStandardPaths>

namespace userdb {

namespace {

using platform::Buttons;
using platform::Icon;

// Puts the reason a failed result gives on its own line, below the dialog's opening sentence.
const QChar CR = QChar(13);

} // namespace

// Checks the sheet, then the fit of the offsets, then the records. The first check that fails
// shows its message and ends the attempt, so callers just return on an empty result. The
// calibration is not filled in here, because it depends on the printer, which printOnTarget()
// learns later.
std::optional<SheetPrintDialog::PreparedRun> SheetPrintDialog::prepareRun() {
    const LabelSheet* sheet = m_sheets->chosenSheet();
    if (!sheet) {
        // The message is whatever m_fitInfo shows at this moment, so that label has to hold the
        // reason whenever no sheet is chosen.
        m_services.messages.show(m_fitInfo->text(), Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }
    const platform::Result<LabelSpacing> fit =
        fitLabel(sheet->labelSize(), m_rightOffset->value(), m_downOffset->value());
    if (!fit) {
        m_services.messages.show(fit.message(), Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }
    const std::vector<int> records = m_records->chosenRecords();
    if (records.empty()) {
        m_services.messages.show(QStringLiteral("選んだ条件に合うレコードがありません。"), Buttons::Ok,
                                 Icon::Exclamation);
        return std::nullopt;
    }
    PreparedRun prepared;
    SheetRun& run = prepared.run;
    // The sheet is copied, so the run no longer depends on the chooser's pointer.
    run.sheet = *sheet;
    run.spacing = *fit;
    run.rightMm = m_rightOffset->value();
    run.downMm = m_downOffset->value();
    // The spin box counts labels from 1 and the run from 0: a shown 5 becomes 4. printOnTarget()
    // adds the 1 back when it moves the box on.
    run.firstLabel = m_firstLabel->value() - 1;
    for (const int row : records) {
        prepared.labels.push_back({row, labelTextOf(m_table, row)});
    }
    return prepared;
}

// Returns true without asking when every label fits. With 2 of 10 unfit the user decides; with 10
// of 10 there is nothing left to print, so the message has only an OK button and the answer is
// false.
bool SheetPrintDialog::confirmUnfit(const PreparedRun& prepared) {
    const std::vector<UnfitLabel> unfit = unfitLabels(prepared.run, prepared.labels);
    if (unfit.empty()) {
        return true;
    }
    if (unfit.size() == prepared.labels.size()) {
        m_services.messages.show(unfitQuestion(m_table, unfit, true), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // Enter pressed out of habit goes back rather than leave records out.
    return m_services.messages.showWith(unfitQuestion(m_table, unfit, false), Buttons::YesNo, Icon::Question,
                                        {platform::Answer::No}) == platform::Answer::Yes;
}

void SheetPrintDialog::preview() {
    const std::optional<PreparedRun> prepared = prepareRun();
    if (!prepared) {
        return;
    }
    // The outlines are set on a copy, so a print started from the preview window uses the prepared
    // run without this change.
    SheetRun shown = prepared->run;
    shown.outlines = true;
    // The callback holds prepared and shown by reference, so it must not be called after this
    // method returns.
    m_services.dialogs.preview(
        this, shown.sheet.pageWidthMm, shown.sheet.pageHeightMm,
        [&](platform::PrinterPage& page, const QString& forPrinter) {
            // An empty name means the pages are drawn for the preview; otherwise the run goes to
            // the named printer or to PDF, and the question about unfit labels is asked only then.
            if (!forPrinter.isEmpty()) {
                if (!confirmUnfit(*prepared)) {
                    return;
                }
                // The preview window's own print dialog tells no file name.
                const bool pdf = forPrinter == pdfTarget();
                // Passes a copy of the prepared run, since printOnTarget() writes the calibration
                // into its own; the preview can be drawn or printed again from the same data.
                printOnTarget(page, *prepared, {pdf, pdf ? QString() : forPrinter}, nullptr);
                return;
            }
            (void)printSheets(page, shown, prepared->labels);
            (void)page.endDocument();
        });
}

void SheetPrintDialog::output() {
    std::optional<PreparedRun> prepared = prepareRun();
    // The unfit labels are settled before a file or printer is chosen, so going back leaves
    // nothing opened.
    if (!prepared || !confirmUnfit(*prepared)) {
        return;
    }
    std::unique_ptr<platform::PrinterPage> page;
    QString printer = target();
    QString where = printer;
    if (printer == pdfTarget()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const std::optional<platform::ChosenFile> chosen = m_services.files.fileToSave(
            QStringLiteral("PDFファイルに保存"), QDir(folder).filePath(QStringLiteral("宛名ラベル.pdf")),
            {QStringLiteral("PDFファイル (*.pdf)")}, 0);
        if (!chosen) {
            return;
        }
        where = QDir::toNativeSeparators(chosen->path);
        page = m_services.dialogs.openPdf(chosen->path);
    } else {
        // The name is passed by pointer because the dialog may change it; the code below goes by
        // the new name, not by target().
        platform::Result<std::unique_ptr<platform::PrinterPage>> opened = m_services.dialogs.choosePrinter(
            this, &printer, prepared->run.sheet.pageWidthMm, prepared->run.sheet.pageHeightMm);
        if (!opened) {
            m_services.messages.show(QStringLiteral("印刷できません。") + CR + opened.message(), Buttons::Ok,
                                     Icon::Exclamation);
            return;
        }
        page = std::move(opened).value();
        if (!page) {
            return; // cancelled
        }
        // The print dialog may have gone to another printer, or to its own PDF file.
        where = printer == pdfTarget() ? QString() : printer;
    }
    printOnTarget(*page, std::move(*prepared), {printer == pdfTarget(), where}, this);
}

// Prints the run, ends the document and only then stores what is remembered. A cancelled or failed
// run returns earlier, so the memory and the first label stay as they were.
void SheetPrintDialog::printOnTarget(platform::PrinterPage& page, PreparedRun prepared,
                                     const RunDestination& to, QWidget* progressParent) {
    SheetRun& run = prepared.run;
    // PDF runs are remembered under pdfTarget() and not under the file's path, so two different
    // files share one entry.
    const SheetTarget printer{to.pdf ? pdfTarget() : to.where, to.pdf};
    const ShownTarget shown = shownTarget();
    // Takes both the printer in use and the one shown, as the print dialog may have switched
    // between them.
    const PrinterCorrection correction = correctionFor(printer, shown, m_memory);
    run.calibrationRightMm = correction.rightMm;
    run.calibrationDownMm = correction.downMm;
    SheetRunReport done;
    {
        // The progress window closes before any message of the run's end, which it would cover.
        const std::unique_ptr<platform::Progress> progress = m_services.dialogs.progress(
            progressParent, QStringLiteral("宛名ラベルを印刷しています…"), int(prepared.labels.size()));
        done = printSheets(page, run, prepared.labels,
                           [&](int count, int total) { return progress->advance(count, total); });
    }
    if (done.cancelled) {
        // The page is dropped unended: nothing of the run is printed or written.
        m_services.messages.show(QStringLiteral("取り消しました。ラベルは印刷されていません。"), Buttons::Ok,
                                 Icon::Information);
        return;
    }
    if (const platform::Result<> ended = page.endDocument(); !ended) {
        m_services.messages.show(QStringLiteral("印刷できませんでした。") + CR + ended.message(), Buttons::Ok,
                                 Icon::Exclamation);
        return;
    }
    save(rememberRun(m_memory, printer, shown, m_sheets->measuredSheet(), done.nextLabel));
    // The box belongs to the printer shown, so it moves on only if the run went there. A nextLabel
    // of 12, counted from 0, shows as 13.
    if (printer.name == shown.target.name) {
        m_firstLabel->setValue(done.nextLabel + 1);
    }
    const RunSummary summary = summarizeRun(done, m_table, to);
    m_services.messages.show(summary.text, Buttons::Ok,
                             summary.problems ? Icon::Exclamation : Icon::Information);
}

} // namespace userdb
