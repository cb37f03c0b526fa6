#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace testsupport {

// A word of a PDF page as pdftotext -bbox places it, in millimetres from the page's top-left.
struct PdfWord {
    QString text;
    double xMinMm, yMinMm, xMaxMm, yMaxMm;
};

// A bar found in a raster of a page: its extent in millimetres from the page's top-left.
struct RasterBar {
    double leftMm, rightMm, topMm, bottomMm;
};

// The words of the first page of `pdf`, read back with poppler-utils; empty with *error set when
// pdftotext cannot be run or fails.
std::vector<PdfWord> pdfWords(const QString& pdf, QString* error);
// The same for page `page` (from 1).
std::vector<PdfWord> pdfWords(const QString& pdf, int page, QString* error);
// The same for pages `first` to `last`, one pdftotext run for them all: one list per page.
std::vector<std::vector<PdfWord>> pdfWordsOfPages(const QString& pdf, int first, int last, QString* error);
// The number of pages of `pdf` as pdfinfo reads it; 0 with *error set when that fails.
int pdfPageCount(const QString& pdf, QString* error);

// A part of a page rendered in grey, with where it lies on the page.
struct Raster {
    QImage image;
    int dpi = 0;
    double leftMm = 0, topMm = 0;
};

// The part `windowMm` (millimetres from the page's top-left) of the first page of `pdf`, rendered
// at `dpi` with pdftoppm; a null image with *error set when that fails.
Raster pdfRaster(const QString& pdf, int dpi, const QRectF& windowMm, QString* error);
// The same for page `page` (from 1).
Raster pdfRaster(const QString& pdf, int page, int dpi, const QRectF& windowMm, QString* error);

// The same window of pages `first` to `last`, one pdftoppm run for them all.
std::vector<Raster> pdfRastersOfPages(const QString& pdf, int first, int last, int dpi,
                                      const QRectF& windowMm, QString* error);

// The dark upright bars within `windowMm` of the raster, from left to right: each run of columns
// that hold a dark pixel is one bar.
std::vector<RasterBar> darkBars(const Raster& raster, const QRectF& windowMm);

// The bar symbols "1" to "4" of bars that hang from the line `y0Mm`, by their vertical extent
// (long, upper half, lower half, timing), or "?" where a bar fits none of them.
QString classifyBars(const std::vector<RasterBar>& bars, double y0Mm, double toleranceMm);

} // namespace testsupport

namespace testsupport {

// Reads a customer barcode back as a mail sorter would, independently of the encoder: the data
// characters (digits, hyphens, letters), or nullopt when the bars are not a valid 67-bar code
// (wrong length, start or stop code, unknown symbol, check sum not a multiple of 19).
std::optional<QString> readCustomerBarcode(const QString& bars);

} // namespace testsupport
