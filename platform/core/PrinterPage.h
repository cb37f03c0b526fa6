#pragma once

#include "Result.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

// An opaque colour of the page, as 0xRRGGBB: the label needs black and white only, and a core
// that draws a label should not need Qt Gui for them.
struct Color {
    std::uint32_t rgb = 0;
    static constexpr Color black() { return {0x000000}; }
    static constexpr Color white() { return {0xFFFFFF}; }
    int red() const { return int(rgb >> 16 & 0xFF); }
    int green() const { return int(rgb >> 8 & 0xFF); }
    int blue() const { return int(rgb & 0xFF); }
    // "#rrggbb", as QColor::name() writes it.
    QString name() const { return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')); }
    friend bool operator==(Color, Color) = default;
};

// One printed page at a time, addressed in millimetres from the top-left corner of the drawing
// area, with the operations the address label needs. A document begins with the first output
// and goes to the printer with endDocument(); it may have several pages.
class PrinterPage {
public:
    virtual ~PrinterPage() = default;

    virtual void setForeColor(Color color) = 0; // text and box outlines
    virtual void setFillColor(Color color) = 0;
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
    virtual void drawLine(double xMm, double yMm, double dxMm, double dyMm, Color color) = 0;
    // From here on every page is a sheet of this size, addressed from its physical top-left
    // corner rather than from the printable area, so that a label sheet's layout lands where the
    // product says. Called before the first output.
    virtual void setFullPage(double widthMm, double heightMm) = 0;
    // Ends the page drawn so far and goes on with the next page of the same document.
    virtual void newPage() = 0;
    // Sends the page; a failure says why the printing system refused it.
    virtual Result<> endDocument() = 0;
};

// Where a program gets a page to print on. Asked only once the user has confirmed a print.
class PrinterPageFactory {
public:
    virtual ~PrinterPageFactory() = default;
    // A page, never nullptr; a failure says why there is no printer to print on.
    virtual Result<std::unique_ptr<PrinterPage>> openPage() = 0;
};

} // namespace platform
