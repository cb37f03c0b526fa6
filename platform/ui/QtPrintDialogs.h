#pragma once

#include "PrintDialogs.h"

namespace platform {

// The printing system's own dialogs: QPrintDialog, QPrintPreviewDialog and QProgressDialog, on
// the printers of QPrinterInfo.
class QtPrintDialogs final : public PrintDialogs {
public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    Result<std::unique_ptr<PrinterPage>> choosePrinter(QWidget* parent, QString* printerName, double widthMm,
                                                       double heightMm) override;
    std::unique_ptr<PrinterPage> openPdf(const QString& path) override;
    void preview(QWidget* parent, double widthMm, double heightMm, const PaintPages& paint) override;
    std::unique_ptr<Progress> progress(QWidget* parent, const QString& text, int total) override;
};

} // namespace platform
