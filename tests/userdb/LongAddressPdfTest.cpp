// Labels a user would post: 600 realistic records on Hisago ELM008 of the installed glabels-data,
// written to a PDF file and read back with poppler-utils. Every character of every line is on its
// label, in order, at the smallest size or larger; every barcode reads back as its data.
#include "labels/LabelLayout.h"
#include "labels/SheetPrinter.h"
#include "labels/SheetTemplates.h"

#include "PdfFilePage.h"

#include "LongJapaneseAddresses.h"
#include "PdfReadBack.h"
#include "RealisticAddresses.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace userdb;

namespace {

// A product of the installed sheet database, or none where this copy of glabels-data lacks it.
const LabelSheet* productOf(const SheetDatabase& database, QStringView maker, QStringView part) {
    const auto found = std::find_if(database.sheets.begin(), database.sheets.end(),
                                    [&](const LabelSheet& s) { return s.maker == maker && s.part == part; });
    return found == database.sheets.end() ? nullptr : &*found;
}

QString withoutBlanks(QString text) {
    text.remove(u' ');
    text.remove(u'　');
    return text;
}

// The words of one label in reading order: line by line from the top, each from the left.
QString readLabel(std::vector<testsupport::PdfWord> words) {
    std::sort(words.begin(), words.end(), [](const testsupport::PdfWord& a, const testsupport::PdfWord& b) {
        if (std::fabs(a.yMinMm - b.yMinMm) > 0.5) {
            return a.yMinMm < b.yMinMm;
        }
        return a.xMinMm < b.xMinMm;
    });
    QString text;
    for (const testsupport::PdfWord& w : words) {
        text += w.text;
    }
    return text;
}

TEST(LongAddresses, SixHundredRealisticRecordsOnHisagoElm008EveryCharacterAndEveryBarcode) {
    const SheetDatabase database = readSheetTemplates(sheetTemplateFolders());
    const auto found = std::find_if(database.sheets.begin(), database.sheets.end(), [](const LabelSheet& s) {
        return s.maker == u"Hisago" && s.part == u"ELM008";
    });
    if (found == database.sheets.end()) {
        GTEST_SKIP() << "glabels-data is not installed";
    }
    SheetRun run;
    run.sheet = *found;
    run.spacing = fitLabel(run.sheet.labelSize(), 5, 5).value();
    std::vector<SheetLabel> labels;
    int longest = 0, shortest = 1000;
    for (int i = 0; i < 600; ++i) {
        labels.push_back({i, testsupport::realisticLabel(i)});
        for (const QString& line : {labels.back().text.address1, labels.back().text.address2}) {
            if (!line.isEmpty()) {
                longest = std::max<int>(longest, int(line.size()));
                shortest = std::min<int>(shortest, int(line.size()));
            }
        }
    }
    EXPECT_LE(shortest, 10);
    EXPECT_GE(longest, 32);
    ASSERT_TRUE(unfitLabels(run, labels).empty());

    QTemporaryDir folder;
    const QString pdf = folder.filePath("labels.pdf");
    QElapsedTimer timer;
    timer.start();
    platform::PdfFilePage page(pdf);
    const SheetRunReport report = printSheets(page, run, labels);
    ASSERT_TRUE(page.endDocument().ok());
    std::printf("600 labels to a PDF file: %lld ms\n", static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(report.labelsPrinted, 600);
    EXPECT_EQ(report.pages, 50);
    // Positions in the PDF file are written to a few micrometres.
    EXPECT_TRUE(report.leftOut.empty() && report.barcodeRefused.empty() && report.barcodeTooWide.empty());

    const std::vector<LabelOrigin> origins = run.sheet.labelOrigins();
    const double width = run.sheet.labelWidthMm, height = run.sheet.labelHeightMm;
    const LabelFrame frame = frameOf(run);
    QString error;
    const std::vector<std::vector<testsupport::PdfWord>> pages =
        testsupport::pdfWordsOfPages(pdf, 1, 50, &error);
    ASSERT_EQ(pages.size(), 50u) << error.toStdString();
    std::vector<testsupport::Raster> rasters;
    for (int sheet = 0; sheet < 50; ++sheet) {
        SCOPED_TRACE(testing::Message() << "page " << sheet + 1);
        const std::vector<testsupport::PdfWord>& words = pages[std::size_t(sheet)];
        constexpr int kPagesAtOnce = 5; // a page at 400 dpi is 15 MB of grey
        if (sheet % kPagesAtOnce == 0) {
            rasters = testsupport::pdfRastersOfPages(
                pdf, sheet + 1, sheet + kPagesAtOnce, 400,
                QRectF(0, 0, run.sheet.pageWidthMm, run.sheet.pageHeightMm), &error);
            ASSERT_EQ(rasters.size(), std::size_t(kPagesAtOnce)) << error.toStdString();
        }
        const testsupport::Raster& raster = rasters[std::size_t(sheet % kPagesAtOnce)];
        ASSERT_FALSE(raster.image.isNull()) << error.toStdString();
        std::size_t placed = 0;
        for (std::size_t k = 0; k < origins.size(); ++k) {
            const int i = sheet * 12 + int(k);
            SCOPED_TRACE(testing::Message() << "record " << i);
            const LabelText& text = labels[std::size_t(i)].text;
            const LabelOrigin o = origins[k];
            const double barsTop = o.yMm + layOutLabel(text, frame).barsTopMm;
            std::vector<testsupport::PdfWord> mine;
            for (const testsupport::PdfWord& w : words) {
                const double x = (w.xMinMm + w.xMaxMm) / 2, y = (w.yMinMm + w.yMaxMm) / 2;
                if (x > o.xMm && x < o.xMm + width && y > o.yMm && y < o.yMm + height) {
                    mine.push_back(w);
                    // Inside the label, at the smallest size or larger, and 2 mm above the bars.
                    EXPECT_GE(w.xMinMm, o.xMm + 5 + 5 - 0.01) << w.text.toStdString();
                    EXPECT_LE(w.xMaxMm, o.xMm + width + 0.01) << w.text.toStdString();
                    EXPECT_GE(w.yMinMm, o.yMm + 5 - 0.01) << w.text.toStdString();
                    EXPECT_LE(w.yMaxMm, barsTop - 2 + 0.05) << w.text.toStdString();
                    EXPECT_GE(w.yMaxMm - w.yMinMm, kSmallestCharacterMm - 0.01) << w.text.toStdString();
                }
            }
            placed += mine.size();
            EXPECT_EQ(readLabel(mine), withoutBlanks(text.postalCode + text.address1 + text.address2 +
                                                     text.name + QStringLiteral("様")));
            const std::vector<testsupport::RasterBar> bars =
                testsupport::darkBars(raster, QRectF(o.xMm + 6, barsTop - 1, width - 7, 5.5));
            EXPECT_EQ(testsupport::readCustomerBarcode(testsupport::classifyBars(bars, barsTop, 0.15)),
                      text.barcodeData);
        }
        EXPECT_EQ(placed, words.size()); // no word outside the labels
    }
}

// What the 20 positions of the data area carry as the reader reads them back: a letter takes two
// positions, and one that begins at the twentieth keeps only its control code there ("?").
QString dataArea(const QString& data) {
    QString read;
    int positions = 0;
    for (qsizetype i = 0; i < data.size() && positions < 20; ++i) {
        const bool letter = data[i] >= u'A' && data[i] <= u'Z';
        if (letter && positions == 19) {
            return read + u'?';
        }
        read += data[i];
        positions += letter ? 2 : 1;
    }
    return read;
}

// The long real addresses on real sheets of several makers and sizes, as a user would post them:
// read back from the PDF, every character of every line is on its label in order, nothing crosses
// the label's edge, and each barcode decodes to its data, keeps its size and has Japan Post's 2 mm
// of blank space around it, inside the label.
TEST(LongAddresses, LongRealAddressesOnSheetsOfSeveralMakersEveryCharacterInsideAndBarcodesClear) {
    const SheetDatabase database = readSheetTemplates(sheetTemplateFolders());
    const struct {
        const char16_t* maker;
        const char16_t* part;
        double rightMm, downMm; // 83.8 mm labels hold the bars only with a smaller right offset
    } sheets[] = {
        {u"Hisago", u"ELM008", 5, 5}, {u"Hisago", u"ELM007", 2, 2}, {u"Hisago", u"OP866", 5, 5},
        {u"Hisago", u"ELM006", 5, 5}, {u"Hisago", u"ELM014", 5, 5}, {u"Avery", u"L7165", 5, 5},
        {u"Avery", u"J8414", 3, 3},
    };
    std::vector<SheetLabel> labels;
    for (const testsupport::LongJapaneseAddress& a : testsupport::kLongJapaneseAddresses) {
        labels.push_back(
            {int(labels.size()),
             {QString::fromUtf8(a.postalCode), QString::fromUtf8(a.address1), QString::fromUtf8(a.address2),
              QString::fromUtf8(a.name), QString::fromUtf8(a.barcodeData)}});
    }
    int tried = 0;
    for (const auto& choice : sheets) {
        const LabelSheet* found = productOf(database, choice.maker, choice.part);
        if (!found) {
            continue;
        }
        ++tried;
        SCOPED_TRACE(QString(found->maker + u' ' + found->part).toStdString());
        SheetRun run;
        run.sheet = *found;
        run.rightMm = choice.rightMm;
        run.downMm = choice.downMm;
        const platform::Result<LabelSpacing> spacing =
            fitLabel(run.sheet.labelSize(), run.rightMm, run.downMm);
        ASSERT_TRUE(spacing.ok()) << spacing.message().toStdString();
        run.spacing = *spacing;
        for (const UnfitLabel& unfit : unfitLabels(run, labels)) {
            ADD_FAILURE() << "record " << unfit.record << ": " << unfit.problem.toStdString();
        }

        QTemporaryDir folder;
        const QString pdf = folder.filePath("labels.pdf");
        platform::PdfFilePage page(pdf);
        const SheetRunReport report = printSheets(page, run, labels);
        ASSERT_TRUE(page.endDocument().ok());
        ASSERT_EQ(report.labelsPrinted, int(labels.size()));
        EXPECT_TRUE(report.leftOut.empty() && report.barcodeRefused.empty() && report.barcodeTooWide.empty());

        const std::vector<LabelOrigin> origins = run.sheet.labelOrigins();
        const int perSheet = int(origins.size());
        const double width = run.sheet.labelWidthMm, height = run.sheet.labelHeightMm;
        const LabelFrame frame = frameOf(run);
        QString error;
        const auto pages = testsupport::pdfWordsOfPages(pdf, 1, report.pages, &error);
        ASSERT_EQ(pages.size(), std::size_t(report.pages)) << error.toStdString();
        const std::vector<testsupport::Raster> rasters = testsupport::pdfRastersOfPages(
            pdf, 1, report.pages, 400, QRectF(0, 0, run.sheet.pageWidthMm, run.sheet.pageHeightMm), &error);
        ASSERT_EQ(rasters.size(), std::size_t(report.pages)) << error.toStdString();
        for (int sheet = 0; sheet < report.pages; ++sheet) {
            const std::vector<testsupport::PdfWord>& words = pages[std::size_t(sheet)];
            const testsupport::Raster& raster = rasters[std::size_t(sheet)];
            ASSERT_FALSE(raster.image.isNull());
            std::size_t placed = 0;
            for (int k = 0; k < perSheet && sheet * perSheet + k < int(labels.size()); ++k) {
                const int i = sheet * perSheet + k;
                SCOPED_TRACE(testing::Message() << "record " << i);
                const LabelText& text = labels[std::size_t(i)].text;
                const LabelOrigin o = origins[std::size_t(k)];
                const double barsTop = o.yMm + layOutLabel(text, frame).barsTopMm;
                std::vector<testsupport::PdfWord> mine;
                for (const testsupport::PdfWord& w : words) {
                    const double x = (w.xMinMm + w.xMaxMm) / 2, y = (w.yMinMm + w.yMaxMm) / 2;
                    if (x > o.xMm && x < o.xMm + width && y > o.yMm && y < o.yMm + height) {
                        mine.push_back(w);
                        EXPECT_GE(w.xMinMm, o.xMm + run.rightMm + 5 - 0.01) << w.text.toStdString();
                        EXPECT_LE(w.xMaxMm, o.xMm + width + 0.01) << w.text.toStdString();
                        EXPECT_GE(w.yMinMm, o.yMm + run.downMm - 0.01) << w.text.toStdString();
                        EXPECT_LE(w.yMaxMm, barsTop - kBarcodeClearMm + 0.05) << w.text.toStdString();
                        EXPECT_GE(w.yMaxMm - w.yMinMm, kSmallestCharacterMm - 0.01) << w.text.toStdString();
                    }
                }
                placed += mine.size();
                EXPECT_EQ(readLabel(mine), withoutBlanks(text.postalCode + text.address1 + text.address2 +
                                                         text.name + QStringLiteral("様")));

                // The bars: found in the label below the text, read back, at their size.
                const QRectF barWindow(o.xMm + 0.5, barsTop - 1, width - 1,
                                       o.yMm + height - 0.5 - (barsTop - 1));
                const std::vector<testsupport::RasterBar> bars = testsupport::darkBars(raster, barWindow);
                ASSERT_EQ(bars.size(), 67u);
                EXPECT_EQ(testsupport::readCustomerBarcode(testsupport::classifyBars(bars, barsTop, 0.15)),
                          dataArea(text.barcodeData));
                for (const testsupport::RasterBar& bar : bars) {
                    EXPECT_NEAR(bar.rightMm - bar.leftMm, 0.6, 0.1);
                }
                EXPECT_NEAR(bars.back().rightMm - bars.front().leftMm, 66 * 1.125 + 0.6, 0.1);
                EXPECT_NEAR(bars.front().leftMm, o.xMm + run.rightMm + 2, 0.1);
                // 2 mm of blank paper all around the bars, and that inside the label.
                const QRectF clear(bars.front().leftMm - kBarcodeClearMm, barsTop - kBarcodeClearMm,
                                   bars.back().rightMm - bars.front().leftMm + 2 * kBarcodeClearMm,
                                   3.5 + 2 * kBarcodeClearMm);
                EXPECT_GE(clear.left(), o.xMm - 0.05);
                EXPECT_LE(clear.right(), o.xMm + width + 0.05);
                EXPECT_LE(clear.bottom(), o.yMm + height + 0.05);
                const std::vector<testsupport::RasterBar> around = testsupport::darkBars(raster, clear);
                ASSERT_FALSE(around.empty());
                EXPECT_EQ(around.size(), 67u);
                EXPECT_NEAR(around.front().leftMm, bars.front().leftMm, 0.01);
                EXPECT_NEAR(around.back().rightMm, bars.back().rightMm, 0.01);
                for (const testsupport::RasterBar& bar : around) {
                    EXPECT_GE(bar.topMm, barsTop - 0.1);
                    EXPECT_LE(bar.bottomMm, barsTop + 3.5 + 0.1);
                }
            }
            EXPECT_EQ(placed, words.size()); // no word outside the labels
        }
    }
    if (tried == 0) {
        GTEST_SKIP() << "glabels-data is not installed";
    }
}

// Labels of 18, 21, 24 and 44 to the sheet are narrower than the 67 bars with their clear space:
// such a sheet is refused when it is chosen, with the size a label needs, before anything is set.
TEST(LongAddresses, SmallLabelsOfRealSheetsAreRefusedWithTheSizeTheyNeed) {
    const SheetDatabase database = readSheetTemplates(sheetTemplateFolders());
    const struct {
        const char16_t* maker;
        const char16_t* part;
        int labels;
    } sheets[] = {
        {u"Hisago", u"ELM009", 18}, {u"Avery", u"L7161", 18},   {u"Hisago", u"ELM011", 21},
        {u"Avery", u"L7160", 21},   {u"Hisago", u"ELM012", 24}, {u"Hisago", u"ELM022", 44},
    };
    int tried = 0;
    for (const auto& choice : sheets) {
        const LabelSheet* found = productOf(database, choice.maker, choice.part);
        if (!found) {
            continue;
        }
        ++tried;
        SCOPED_TRACE(QString(found->maker + u' ' + found->part).toStdString());
        EXPECT_EQ(found->labelsPerSheet(), choice.labels);
        for (const double offset : {5.0, 0.0}) {
            const platform::Result<LabelSpacing> spacing = fitLabel(found->labelSize(), offset, offset);
            ASSERT_FALSE(spacing.ok());
            EXPECT_TRUE(spacing.message().contains(
                QStringLiteral("ラベルは幅 %1 mm、")
                    .arg(offset == 5 ? QStringLiteral("83.85") : QStringLiteral("78.85"))))
                << spacing.message().toStdString();
        }
    }
    if (tried == 0) {
        GTEST_SKIP() << "glabels-data is not installed";
    }
}

} // namespace
