#pragma once

#include "PrinterPage.h"

#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

// A progress window for a long run, with Cancel.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows that `done` of `total` steps are done; false once the user has cancelled.
    virtual bool advance(int done, int total) = 0;
};

// The printing system's standard dialogs and printers, behind one interface so that a test can
// answer them. Every page it hands out is in millimetres, as PrinterPage says.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;

    // The name that stands for output to a PDF file rather than to a printer. No printer has it:
    // a CUPS queue's name holds no "/", a Windows printer's no ",".
    static QString pdfOutput() { return QStringLiteral(",PDF/"); }

    virtual QStringList printerNames() const = 0;
    // Empty when the system has no default printer.
    virtual QString defaultPrinterName() const = 0;

    // The standard print dialog, opened on printer `*printerName` with a page of the given size.
    // On OK a page on the printer chosen there, whose name (or pdfOutput()) is then in
    // *printerName; nullptr when the user cancels. A failure says why the chosen printer cannot
    // be opened.
    virtual Result<std::unique_ptr<PrinterPage>> choosePrinter(QWidget* parent, QString* printerName,
                                                               double widthMm, double heightMm) = 0;

    // A page that writes the PDF file `path` when its document ends; the file is replaced only by
    // a complete document, and a document that is not ended leaves it as it was.
    virtual std::unique_ptr<PrinterPage> openPdf(const QString& path) = 0;

    // The pages `paint` draws, drawn onto `page` and ended by `paint` itself.
    // `forPrinter` is empty while they are drawn for the preview, and names the printer (or is
    // pdfOutput()) when the user prints from the preview window.
    using PaintPages = std::function<void(PrinterPage& page, const QString& forPrinter)>;
    // The standard preview window of the pages of `paint`, page after page, modal.
    virtual void preview(QWidget* parent, double widthMm, double heightMm, const PaintPages& paint) = 0;

    virtual std::unique_ptr<Progress> progress(QWidget* parent, const QString& text, int total) = 0;
};

} // namespace platform
