/*
 * Runs the print, preview and progress dialogs and turns the user's choice of output into a page
 * to draw on. Printing and preview begin alike, with a high-resolution QPrinter that gets its
 * sheet before the dialog opens. choosePrinter() hands its printer over to the page it returns,
 * while preview() keeps the printer and makes a short-lived page for each paint request. Pages
 * that print from either dialog carry printingSystemError() as their check, so that endDocument()
 * can report a refused job.
 */
#include "QtPrintDialogs.h"

#include "PdfFilePage.h"
#include "PrintingSystem.h"
#include "QtPrinterPage.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace platform {

namespace {

// The page layout the drawing sets again, so that the dialogs show the right paper beforehand.
void setSheet(QPrinter& printer, double widthMm, double heightMm) {
    // The temporary page only borrows the printer, which keeps the layout. Nothing is drawn, so
    // its painter never begins and its destructor aborts nothing.
    QtPrinterPage(printer).setFullPage(widthMm, heightMm);
}

class DialogProgress final : public Progress {
public:
    DialogProgress(QWidget* parent, const QString& text, int total)
        : m_dialog(text, QStringLiteral("キャンセル"), 0, total, parent) {
        m_dialog.setWindowTitle(QStringLiteral("Rostera"));
        m_dialog.setWindowModality(Qt::WindowModal);
        // In milliseconds: a run expected to be shorter shows no window.
        m_dialog.setMinimumDuration(500);
        // Without these two the dialog would reset and hide itself on reaching the maximum; now it
        // stays until this object is destroyed.
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
    }
    bool advance(int done, int total) override {
        // The maximum goes first, because the bar ignores a value beyond it: when the total grows
        // from 10 to 20, step 12 would otherwise be lost.
        m_dialog.setMaximum(total);
        m_dialog.setValue(done);
        // The window shows and Cancel is heard only while events are handled.
        QCoreApplication::processEvents();
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

QStringList QtPrintDialogs::printerNames() const {
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrintDialogs::defaultPrinterName() const {
    return QPrinterInfo::defaultPrinterName();
}

Result<std::unique_ptr<PrinterPage>> QtPrintDialogs::choosePrinter(QWidget* parent, QString* printerName,
                                                                   double widthMm, double heightMm) {
    // A name that no printer has, pdfOutput() among them, gives a null info; the printer is then
    // made without one and the dialog still opens.
    const QPrinterInfo info = QPrinterInfo::printerInfo(*printerName);
    auto printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                 : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Rostera"));
    setSheet(*printer, widthMm, heightMm);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("宛名ラベルの印刷"));
    // Every sheet of the run is drawn: a page range would print some labels twice over or not at all.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    // Cancelling is a success that holds a null page, and *printerName keeps its old value.
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr; // cancelled
    }
    *printerName = printer->outputFormat() == QPrinter::PdfFormat ? pdfOutput() : printer->printerName();
    // The name had to be read before this move empties `printer`. The page owns the printer from
    // here on.
    return std::make_unique<QtPrinterPage>(std::move(printer), &printingSystemError);
}

std::unique_ptr<PrinterPage> QtPrintDialogs::openPdf(const QString& path) {
    return std::make_unique<PdfFilePage>(path);
}

void QtPrintDialogs::preview(QWidget* parent, double widthMm, double heightMm, const PaintPages& paint) {
    QPrinter printer(QPrinter::HighResolution);
    setSheet(printer, widthMm, heightMm);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("宛名ラベルのプレビュー"));
    // Can run several times while the window is open, and again when the user prints from it.
    // Capturing `paint` by reference is enough because exec() returns only after the window has
    // closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* target) {
        // The preview draws through a picture engine of its own; printing from the preview window
        // draws on the printer's engine.
        const bool forPreview =
            target->paintEngine() && target->paintEngine()->type() == QPaintEngine::Picture;
        // A preview submits no job, so the system's last error would belong to some other request;
        // its page gets no check.
        QtPrinterPage page(*target, forPreview ? QtPrinterPage::JobCheck() : &printingSystemError);
        paint(page, forPreview                                      ? QString()
                    : target->outputFormat() == QPrinter::PdfFormat ? pdfOutput()
                                                                    : target->printerName());
    });
    dialog.exec();
}

std::unique_ptr<Progress> QtPrintDialogs::progress(QWidget* parent, const QString& text, int total) {
    return std::make_unique<DialogProgress>(parent, text, total);
}

} // namespace platform
