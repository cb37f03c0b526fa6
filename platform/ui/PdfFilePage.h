#pragma once

#include "PrinterPage.h"

#include <QTemporaryDir>

#include <memory>

class QPrinter;

namespace platform {

class QtPrinterPage;

// A printer page that writes a PDF file: the document goes to a file of its own first and takes
// the place of `path` only once it is complete, so that a run that fails or is cancelled leaves
// an earlier file of that name as it was.
class PdfFilePage final : public PrinterPage {
public:
    explicit PdfFilePage(QString path);
    ~PdfFilePage() override;

    void setForeColor(Color color) override;
    void setFillColor(Color color) override;
    void setFillSolid() override;
    void setUnitMillimetres() override;
    void setFontName(const QString& name) override;
    void setFontSizePoints(double points) override;
    void setCurrentX(double mm) override;
    void setCurrentY(double mm) override;
    void printText(const QString& text) override;
    void drawBox(double leftMm, double topMm, double widthMm, double heightMm) override;
    void drawLine(double xMm, double yMm, double dxMm, double dyMm, Color color) override;
    void setFullPage(double widthMm, double heightMm) override;
    void newPage() override;
    Result<> endDocument() override;

private:
    QString m_path;
    QTemporaryDir m_folder;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QtPrinterPage> m_page;
};

} // namespace platform
