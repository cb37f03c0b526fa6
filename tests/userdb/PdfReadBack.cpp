/*
 * Reads a PDF back with the poppler tools pdfinfo, pdftotext and pdftoppm, so that a test can
 * measure what a page really shows. Words and rasters are placed in millimetres from the page's
 * top-left corner, whatever the resolution. For a barcode the steps follow one another: pdfRaster
 * renders a window, darkBars finds the bars in it, classifyBars turns them into symbols and
 * readCustomerBarcode decodes those into text. The functions for one page ask the ones for a page
 * range with first equal to last. The error pointer must not be null, and the string should be
 * empty at the start, because a message already in it is kept.
 */
#include "PdfReadBack.h"

#include "HostTools.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

// pdftotext gives its boxes in points, 72 to the inch: 72 pt become 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72;

// A failed run gives an empty array even if the tool had written something, so callers parse
// nothing from it and find no matches; the reason is in *error.
QByteArray run(const QString& program, const QStringList& arguments, QString* error) {
    QByteArray output;
    return runHostTool(program, arguments, output, *error) ? output : QByteArray();
}

QString unescapeHtml(QString text) {
    // The ampersand has to come last. A printed "&lt;" arrives as "&amp;lt;" and becomes "&lt;"
    // again; with &amp; replaced first it would turn into "<".
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    return text;
}

} // namespace

std::vector<PdfWord> pdfWords(const QString& pdf, QString* error) {
    return pdfWords(pdf, 1, error);
}

int pdfPageCount(const QString& pdf, QString* error) {
    const QString info = QString::fromUtf8(run("pdfinfo", {pdf}, error));
    // The Pages line stands among others in pdfinfo's output, so ^ and $ must match at line ends,
    // which takes MultilineOption.
    static const QRegularExpression pages(R"re(^Pages:\s+(\d+)$)re", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(info);
    // The general message is set just where the tool itself reported nothing, so that it does not
    // hide the real cause.
    if (!m.hasMatch() && error->isEmpty()) {
        *error = "pdfinfo shows no page count";
    }
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

std::vector<PdfWord> pdfWords(const QString& pdf, int page, QString* error) {
    std::vector<std::vector<PdfWord>> pages = pdfWordsOfPages(pdf, page, page, error);
    // No list at all means that nothing was read; a page without words gives one empty list. Both
    // come out empty here, and *error tells them apart.
    return pages.empty() ? std::vector<PdfWord>{} : std::move(pages.front());
}

std::vector<std::vector<PdfWord>> pdfWordsOfPages(const QString& pdf, int first, int last, QString* error) {
    const QByteArray html = run(
        "pdftotext", {"-bbox", "-f", QString::number(first), "-l", QString::number(last), pdf, "-"}, error);
    std::vector<std::vector<PdfWord>> pages;
    // One pattern finds both page starts and words in document order. The page alternative
    // captures nothing, which is why the loop looks at the start of the whole match.
    static const QRegularExpression item(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (const QRegularExpressionMatch& m : item.globalMatch(QString::fromUtf8(html))) {
        if (m.captured(0).startsWith(u"<page")) {
            // A page gets its list before its words are seen, so a page without words still has
            // one and list k belongs to page first + k.
            pages.emplace_back();
        } else if (!pages.empty()) {
            pages.back().push_back({unescapeHtml(m.captured(5)), m.captured(1).toDouble() * kMmPerPoint,
                                    m.captured(2).toDouble() * kMmPerPoint,
                                    m.captured(3).toDouble() * kMmPerPoint,
                                    m.captured(4).toDouble() * kMmPerPoint});
        }
    }
    return pages;
}

Raster pdfRaster(const QString& pdf, int dpi, const QRectF& windowMm, QString* error) {
    return pdfRaster(pdf, 1, dpi, windowMm, error);
}

Raster pdfRaster(const QString& pdf, int page, int dpi, const QRectF& windowMm, QString* error) {
    std::vector<Raster> pages = pdfRastersOfPages(pdf, page, page, dpi, windowMm, error);
    return pages.empty() ? Raster{} : std::move(pages.front());
}

std::vector<Raster> pdfRastersOfPages(const QString& pdf, int first, int last, int dpi,
                                      const QRectF& windowMm, QString* error) {
    const double dotsPerMm = dpi / 25.4;
    Raster raster;
    raster.dpi = dpi;
    // Rounding down moves the corner out to a whole pixel, and leftMm and topMm are then taken
    // from that pixel, not from the window. At 254 dpi (10 dots per mm) a left edge of 12.34 mm
    // becomes pixel 123 and leftMm 12.3, so measured positions carry no shift.
    const int x = int(std::floor(windowMm.left() * dotsPerMm)),
              y = int(std::floor(windowMm.top() * dotsPerMm));
    raster.leftMm = x / dotsPerMm;
    raster.topMm = y / dotsPerMm;
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    // Grey maps without compression: a whole page at 400 dpi is written and read many times
    // faster than as PNG.
    QStringList arguments{"-gray",
                          "-r",
                          QString::number(dpi),
                          "-f",
                          QString::number(first),
                          "-l",
                          QString::number(last),
                          "-x",
                          QString::number(x),
                          "-y",
                          QString::number(y),
                          "-W",
                          QString::number(int(std::ceil(windowMm.width() * dotsPerMm))),
                          "-H",
                          QString::number(int(std::ceil(windowMm.height() * dotsPerMm)))};
    // With -singlefile the output has no page number in its name; the pattern page*.pgm below
    // matches both forms.
    if (first == last) {
        arguments << "-singlefile";
    }
    run("pdftoppm", arguments << pdf << prefix, error);
    // pdftoppm pads page numbers with zeros to one width, so the order by name is the order of the
    // pages.
    QStringList files = QDir(dir.path()).entryList({"page*.pgm"}, QDir::Files, QDir::Name);
    std::vector<Raster> rasters;
    for (const QString& file : files) {
        // One byte per pixel is what darkBars reads. The pixels are in memory from here on, so the
        // temporary folder may go when the function returns.
        raster.image = QImage(dir.filePath(file)).convertToFormat(QImage::Format_Grayscale8);
        rasters.push_back(raster);
    }
    // A page too few or an image that cannot be loaded counts as a failure too, even when the tool
    // reported success.
    if ((rasters.size() != std::size_t(last - first + 1) ||
         std::any_of(rasters.begin(), rasters.end(), [](const Raster& r) { return r.image.isNull(); })) &&
        error->isEmpty()) {
        *error = "pdftoppm wrote no readable page";
    }
    // Callers get at least one raster; after a failure it holds a null image.
    if (rasters.empty()) {
        rasters.push_back(Raster{});
    }
    return rasters;
}

std::vector<RasterBar> darkBars(const Raster& raster, const QRectF& windowMm) {
    const double dotsPerMm = raster.dpi / 25.4;
    const QImage& image = raster.image;
    auto toMm = [&](int dots, double originMm) { return originMm + dots / dotsPerMm; };
    // The window is turned into pixel positions relative to the raster's corner and clamped to the
    // image, so a window that reaches past it is cut, not read out of bounds.
    const int x0 = std::max(0, int(std::lround((windowMm.left() - raster.leftMm) * dotsPerMm)));
    const int x1 =
        std::min(image.width() - 1, int(std::lround((windowMm.right() - raster.leftMm) * dotsPerMm)));
    const int y0 = std::max(0, int(std::lround((windowMm.top() - raster.topMm) * dotsPerMm)));
    const int y1 =
        std::min(image.height() - 1, int(std::lround((windowMm.bottom() - raster.topMm) * dotsPerMm)));
    std::vector<RasterBar> bars;
    bool inBar = false;
    int barLeft = 0, barTop = 0, barBottom = 0;
    // Runs one column past the window: that column counts as light and closes a bar that touches
    // the right edge.
    for (int x = x0; x <= x1 + 1; ++x) {
        int top = -1, bottom = -1;
        if (x <= x1) {
            for (int y = y0; y <= y1; ++y) {
                if (image.constScanLine(y)[x] < 128) {
                    if (top < 0) {
                        top = y;
                    }
                    bottom = y;
                }
            }
        }
        if (top >= 0 && !inBar) {
            inBar = true;
            barLeft = x;
            barTop = top;
            barBottom = bottom;
        } else if (top >= 0) {
            // The bar grows to the highest and lowest dark pixel of its columns. A gap inside a
            // column goes unnoticed, so two marks above each other count as one bar.
            barTop = std::min(barTop, top);
            barBottom = std::max(barBottom, bottom);
        } else if (inBar) {
            inBar = false;
            // Pixel n covers [n, n + 1) dots.
            bars.push_back({toMm(barLeft, raster.leftMm), toMm(x, raster.leftMm), toMm(barTop, raster.topMm),
                            toMm(barBottom + 1, raster.topMm)});
        }
    }
    return bars;
}

// Tops may lie at 0 or 1.15 mm and bottoms at 2.35 or 3.5 mm below y0Mm, which gives the four
// symbols: 0 to 3.5 is "1", 1.15 to 2.35 is "4". The tolerance has to stay under 0.575 mm, half
// the step, or an edge could fit both positions and the first case would win.
QString classifyBars(const std::vector<RasterBar>& bars, double y0Mm, double toleranceMm) {
    auto near = [&](double a, double b) { return std::fabs(a - b) <= toleranceMm; };
    QString symbols;
    for (const RasterBar& bar : bars) {
        const bool fromTop = near(bar.topMm, y0Mm), fromMiddle = near(bar.topMm, y0Mm + 1.15);
        const bool toBottom = near(bar.bottomMm, y0Mm + 3.5), toMiddle = near(bar.bottomMm, y0Mm + 2.35);
        symbols += fromTop && toBottom      ? u'1'
                   : fromTop && toMiddle    ? u'2'
                   : fromMiddle && toBottom ? u'3'
                   : fromMiddle && toMiddle ? u'4'
                                            : u'?';
    }
    return symbols;
}

} // namespace testsupport

namespace testsupport {

std::optional<QString> readCustomerBarcode(const QString& bars) {
    // Symbol of each value 0 to 18 (digits, hyphen, CC1 to CC8).
    const QStringList symbols{"144", "114", "132", "312", "123", "141", "321", "213", "231", "411",
                              "414", "324", "342", "234", "432", "243", "423", "441", "111"};
    // 67 bars are 2 for the start, 21 characters of 3 and 2 for the stop.
    if (bars.size() != 67 || !bars.startsWith("13") || !bars.endsWith("31")) {
        return std::nullopt;
    }
    std::vector<int> values;
    int sum = 0;
    for (int i = 0; i < 21; ++i) {
        // The position in the table is the value. A "?" from classifyBars occurs in no symbol, so
        // an unclear bar makes the whole code unreadable.
        const int value = int(symbols.indexOf(bars.mid(2 + 3 * i, 3)));
        if (value < 0) {
            return std::nullopt;
        }
        values.push_back(value);
        sum += value;
    }
    // The sum takes in the check character, the 21st value: data adding up to 100 needs 14, as 114
    // is 6 times 19.
    if (sum % 19 != 0) {
        return std::nullopt;
    }
    QString data;
    for (int i = 0; i < 20; ++i) {
        const int v = values[std::size_t(i)];
        if (v <= 9) {
            data += QChar(u'0' + v);
        } else if (v == 10) {
            data += u'-';
        } else if (v >= 11 && v <= 13 && i + 1 < 20 && values[std::size_t(i) + 1] <= 9) {
            // A letter takes two values, a control code for the group of ten and a digit within
            // it: 12 and 5 give 'A' + 10 + 5, which is P. The increment skips the digit so that it
            // is not read again as data.
            data += QChar(u'A' + (v - 11) * 10 + values[std::size_t(++i)]);
        } else if (v == 14) {
            break; // filler up to the end of the data area
        } else {
            data += u'?'; // a control code this reader does not spell out
        }
    }
    return data;
}

} // namespace testsupport
