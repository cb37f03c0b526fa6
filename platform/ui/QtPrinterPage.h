#pragma once

#include "PrinterPage.h"

#include <QFont>
#include <QPainter>

#include <functional>
#include <memory>

class QPrinter;

namespace platform {

// The printer page on any QPrinter: a printer of the system, a PDF file or a preview. Positions
// and sizes are millimetres from the top-left corner of the printer's drawing area (its printable
// area, inside the margins of its page layout; in full-page mode the paper's corner) and are
// turned into device dots here and nowhere else.
class QtPrinterPage : public PrinterPage {
public:
    // The printing system's text for the last job it refused, empty when it accepted it.
    using JobCheck = std::function<QString()>;

    explicit QtPrinterPage(QPrinter& printer, JobCheck jobCheck = {});
    QtPrinterPage(std::unique_ptr<QPrinter> printer, JobCheck jobCheck = {});
    ~QtPrinterPage() override;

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

    // Families tried, in order, for a font name that the system lacks.
    static QStringList fontFamilies(const QString& name);

private:
    bool begin();
    double dots(double mm) const;
    QPointF toDevice(double xMm, double yMm) const;

    std::unique_ptr<QPrinter> m_ownedPrinter;
    QPrinter& m_printer;
    JobCheck m_jobCheck;
    QPainter m_painter;
    Result<> m_begun; // a failure once the document could not be begun

    QColor m_foreColor = Qt::black;
    QColor m_fillColor = Qt::black;
    bool m_fillSolid = false; // boxes start hollow, as on a fresh printer
    QFont m_font;
    double m_xMm = 0;
    double m_yMm = 0;
};

} // namespace platform
