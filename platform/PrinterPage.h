#pragma once

#include <QColor>
#include <QString>

namespace platform {

// One printed page at a time, addressed in millimetres from the top-left corner of the drawing
// area, with the operations the address label needs. A document begins with the first output
// and goes to the printer with endDocument().
class PrinterPage {
public:
    virtual ~PrinterPage() = default;

    virtual void setForeColor(const QColor& color) = 0;   // text and box outlines
    virtual void setFillColor(const QColor& color) = 0;
    virtual void setFillSolid() = 0;
    virtual void setUnitMillimetres() = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSizePoints(double points) = 0;
    virtual void setCurrentX(double mm) = 0;
    virtual void setCurrentY(double mm) = 0;
    // Prints at the current position, placed by the top-left corner of its character cell.
    virtual void printText(const QString& text) = 0;
    // Outline in the foreground colour, interior in the fill colour.
    virtual void drawBox(double leftMm, double topMm, double widthMm, double heightMm) = 0;
    virtual void drawLine(double xMm, double yMm, double dxMm, double dyMm, const QColor& color) = 0;
    // Sends the page; false when the printing system refused it (see errorString()).
    virtual bool endDocument() = 0;
    virtual QString errorString() const = 0;
};

} // namespace platform
