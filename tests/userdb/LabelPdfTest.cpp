// The label of the real window through the Qt printer page into a PDF file, read back with poppler-utils:
// where each character stands, and which bars a raster of the page shows.
#include "labels/CustomerBarcode.h"
#include "labels/LabelPrinter.h"

#include "QtPrinterPage.h"

#include "LabelGrid.h"
#include "PdfPrinter.h"
#include "PdfReadBack.h"
#include "PrintingWindow.h"
#include "ScriptedMessageBox.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using platform::Answer;

namespace {

using testsupport::PdfPrinter;

// Each test gets a fresh temporary directory and the sample label. The PDF exists only after
// print() has run, so a test calls that first and then reads the file back.
class LabelPdf : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("label.pdf");
        screen = testsupport::sampleLabel();
    }

    // Types the label into the real window and presses its print button.
    void print() {
        PdfPrinter printer(pdf);
        testsupport::PrintingWindow window(printer);
        window.type(screen);
        window.messages.then(Answer::Yes);
        window.pressPrint();
        // Exactly one box means that only the confirmation appeared; a failed print would add a
        // second one. An ASSERT here leaves print() but not the test that called it, so the tests
        // check again that they got words or an image.
        ASSERT_EQ(window.messages.shown().size(), 1u) << window.messages.shown().back().text.toStdString();
        ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    }

    // Added to label coordinates to get places in the PDF: the bars that start 7 mm into the label
    // are looked for at originX + 7.
    const double originX = PdfPrinter::originMm().x(), originY = PdfPrinter::originMm().y();
    QTemporaryDir dir;
    QString pdf;
    userdb::LabelScreen screen;
};

TEST_F(LabelPdf, EveryCharacterStandsOnItsGridCell) {
    print();
    QString error;
    const std::vector<testsupport::PdfWord> words = testsupport::pdfWords(pdf, &error);
    ASSERT_FALSE(words.empty()) << error.toStdString();

    // The fourth line is the name followed by a full-width space and the honorific, which the
    // label adds to what was typed.
    testsupport::expectTextOnGrid(words,
                                  testsupport::labelGrid({screen.postalCode, screen.address1, screen.address2,
                                                          screen.name + QStringLiteral("　様")},
                                                         originX + 5, originY + 5, 10));
}

TEST_F(LabelPdf, TheRasterShowsTheBarsOfTheSequenceAtTheirPitch) {
    print();
    QString error;
    // With offsets of 5 mm the bars start 41 mm below the down offset and 2 mm right of the right
    // offset: 5 + 41 = 46 and 5 + 2 = 7.
    const double y0 = originY + 46, firstLeft = originX + 7;
    // Leaves 1 mm around the bars: the height of 5.5 is 1 above, 3.5 for a long bar and 1 below.
    const QRectF barcode(firstLeft - 1, y0 - 1, 67 * 1.125 + 2, 5.5);
    const testsupport::Raster page = testsupport::pdfRaster(pdf, 600, QRectF(0, originY, 120, 60), &error);
    ASSERT_FALSE(page.image.isNull()) << error.toStdString();
    const std::vector<testsupport::RasterBar> bars = testsupport::darkBars(page, barcode);
    const QString sequence = *userdb::encodeCustomerBarcode(screen.barcodeData);
    EXPECT_EQ(testsupport::classifyBars(bars, y0, 0.1).toStdString(), sequence.toStdString());
    EXPECT_EQ(testsupport::readCustomerBarcode(testsupport::classifyBars(bars, y0, 0.1)), screen.barcodeData);
    ASSERT_EQ(bars.size(), 67u);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "bar " << k);
        // Every left edge is measured from the first bar, not from its neighbour, so a slightly
        // wrong pitch adds up and shows: bar 66 has to stand 74.25 mm from the first, within 0.1
        // mm.
        EXPECT_NEAR(bars[k].leftMm, firstLeft + 1.125 * double(k), 0.1);
        EXPECT_NEAR(bars[k].rightMm - bars[k].leftMm, 0.6, 0.1);
    }
    // Nothing dark between the name line's characters and the bars, nor below the long bars.
    EXPECT_TRUE(testsupport::darkBars(page, QRectF(firstLeft - 1, y0 - 4.5, 80, 4)).empty());
    // Long bars end at y0 + 3.5, so this strip begins 0.2 mm below them; the strip above the bars
    // stops 0.5 mm short of their tops.
    EXPECT_TRUE(testsupport::darkBars(page, QRectF(firstLeft - 1, y0 + 3.7, 80, 4)).empty());
}

} // namespace

namespace {

TEST(LabelPdfFailure, APageThatCannotBeWrittenIsReportedNotLost) {
    QTemporaryDir dir;
    // QTemporaryDir makes only its own directory, so the subfolder in this path does not exist and
    // the file cannot be created.
    const QString pdf = dir.filePath("no such folder/label.pdf");
    PdfPrinter printer(pdf);
    testsupport::ScriptedMessageBox messages;
    messages.then(Answer::Yes).then(Answer::Ok);
    userdb::LabelScreen screen;
    screen.rightOffset = screen.downOffset = "5";
    userdb::printAddressLabel(screen, messages, printer);

    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(messages.shown()[1].text.startsWith(QStringLiteral("印刷できませんでした。\r")));
    EXPECT_TRUE(messages.shown()[1].text.contains(pdf)) << messages.shown()[1].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
