// Full-page mode of the Qt printer page: positions from the paper's own corner whatever the
// printer's margins, on every page of a document of several.
#include "QtPrinterPage.h"

#include "PdfReadBack.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Prints one X on each of two pages to a PDF for each paper size, then reads the words back and
// compares their places in millimetres with those requested. The printer starts with an A5 layout,
// so a row passes only if setFullPage replaces both its size and its margins.
TEST(FullPage, PositionsAreFromThePapersCornerOnEveryPage) {
    const struct {
        double width, height;
        const char* paper;
    } rows[] = {{210, 297, "A4"}, {297, 210, "A4 turned"}, {101.6, 152.4, "a size of its own"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.paper);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("pages.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Margins that the page would otherwise be drawn inside.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                          QMarginsF(12, 8, 10, 10), QPageLayout::Millimeter));
        {
            // The inner block destroys the page object before the PDF is read back and the
            // printer's layout is queried.
            platform::QtPrinterPage page(printer);
            page.setFullPage(row.width, row.height);
            page.setFontName(QStringLiteral("ＭＳ ゴシック"));
            // 4 mm in points: 4 * 72 / 25.4 is about 11.34.
            page.setFontSizePoints(4 * 72 / 25.4);
            for (int k = 0; k < 2; ++k) {
                if (k > 0) {
                    page.newPage();
                }
                // Each page has its own position, 20, 30 and then 21, 31 mm, so a page read twice
                // would fail.
                page.setCurrentX(20 + k);
                page.setCurrentY(30 + k);
                page.printText(QStringLiteral("X"));
            }
            ASSERT_TRUE(page.endDocument().ok());
        }
        QString error;
        ASSERT_EQ(testsupport::pdfPageCount(pdf, &error), 2) << error.toStdString();
        for (int k = 0; k < 2; ++k) {
            // Pages count from 1 here, hence k + 1.
            const std::vector<testsupport::PdfWord> words = testsupport::pdfWords(pdf, k + 1, &error);
            ASSERT_EQ(words.size(), 1u) << error.toStdString();
            // Measured from the 12 and 8 mm margins, the first X would stand at 32, 38 mm instead.
            EXPECT_NEAR(words[0].xMinMm, 20 + k, 0.05);
            EXPECT_NEAR(words[0].yMinMm, 30 + k, 0.05);
        }
        const QSizeF size = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        EXPECT_NEAR(size.width(), row.width, 0.5);
        EXPECT_NEAR(size.height(), row.height, 0.5);
    }
}

} // namespace
