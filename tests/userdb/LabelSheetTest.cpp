// A label fitted into a sheet's label, and a run of labels on sheets, on the recording page: the
// sheet's label is the single label moved to its place.
#include "labels/LabelSheet.h"
#include "labels/CustomerBarcode.h"
#include "labels/LabelPrinter.h"
#include "labels/SheetMemory.h"
#include "labels/SheetPrinter.h"

#include "QSettingsStore.h"

#include "FileSizeLimit.h"
#include "ReadFile.h"
#include "RecordingPrinterPage.h"
#include "ScriptedMessageBox.h"
#include "SmallFileSystem.h"
#include "TempSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <system_error>

using namespace userdb;
using testsupport::RecordingPrinterPage;

namespace {

TEST(LabelFit, TheSingleLabelsLayoutWhereItFitsElseLinesAndGapNarrowedAlike) {
    const struct {
        double width, height, right, down;
        double pitch, gap; // expected
    } rows[] = {
        {100, 60, 5, 5, 10, 7},         // room to spare
        {90, 51.5, 5, 5, 10, 7},        // exactly the single label: 5 + 44.5 + 2
        {86.4, 42.3, 5, 5, 7.7, 4.7},   // Hisago's 12-label A4 sheet: 9.2 mm less, 2.3 mm each
        {83.85, 31.5, 5, 5, 5, 2},      // the smallest label for the default offsets
        {78.85, 26.5, 0, 0, 5, 2},      // no offsets at all
        {86.4, 42.3, 3, 2, 8.45, 5.45}, // smaller offsets need less narrowing
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.width << " x " << row.height << " at " << row.right << ", " << row.down);
        const platform::Result<LabelSpacing> fit = fitLabel({row.width, row.height}, row.right, row.down);
        ASSERT_TRUE(fit.ok()) << fit.message().toStdString();
        EXPECT_NEAR(fit->linePitchMm, row.pitch, 1e-9);
        EXPECT_NEAR(fit->barcodeGapMm, row.gap, 1e-9);
        // The long bars' bottom keeps its 2 mm from the label's bottom edge, no more when narrowed.
        const double bottom = row.down + 3 * fit->linePitchMm + 4 + fit->barcodeGapMm + 3.5;
        EXPECT_LE(bottom + 2, row.height + 1e-9);
        if (fit->linePitchMm < 10) {
            EXPECT_NEAR(bottom + 2, row.height, 1e-9);
        }
    }
}

TEST(LabelFit, ALabelTooSmallIsRefusedWithTheSmallestSizeItNeeds) {
    const struct {
        double width, height, right, down;
        const char* message;
    } rows[] = {
        // Smaller offsets are enough: how far they may go is said.
        {83.84, 42.3, 5, 5,
         "このラベル（幅 83.84 mm、高さ 42.3 mm）には宛名とバーコードが収まりません。\r"
         "右に 5 mm、下に 5 mm ずらすと、ラベルは幅 83.85 mm、高さ 31.5 mm 以上が必要です。\r"
         "右へのずらし量を 4.99 mm 以下にすると収まります。"},
        {86.4, 31.4, 5, 5,
         "このラベル（幅 86.4 mm、高さ 31.4 mm）には宛名とバーコードが収まりません。\r"
         "右に 5 mm、下に 5 mm ずらすと、ラベルは幅 83.85 mm、高さ 31.5 mm 以上が必要です。\r"
         "下へのずらし量を 4.9 mm 以下にすると収まります。"},
        {83.8, 31, 5, 5,
         "このラベル（幅 83.8 mm、高さ 31 mm）には宛名とバーコードが収まりません。\r"
         "右に 5 mm、下に 5 mm ずらすと、ラベルは幅 83.85 mm、高さ 31.5 mm 以上が必要です。\r"
         "右へのずらし量を 4.95 mm 以下、下へのずらし量を 4.5 mm 以下にすると収まります。"},
        // No offset makes it wide enough: nothing more is said.
        {48.3, 25.4, 2.5, 1,
         "このラベル（幅 48.3 mm、高さ 25.4 mm）には宛名とバーコードが収まりません。\r"
         "右に 2.5 mm、下に 1 mm ずらすと、ラベルは幅 81.35 mm、高さ 27.5 mm 以上が必要です。"},
        {200, 200, -3, 5,
         "ラベル用紙では、右と下へのずらし量を 0 mm 以上にしてください（右に -3 mm、下に 5 mm "
         "では宛名がラベルからはみ出します）。"},
        {200, 200, 5, std::nan(""), "ずらし量が数ではありません。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const platform::Result<LabelSpacing> fit = fitLabel({row.width, row.height}, row.right, row.down);
        ASSERT_FALSE(fit.ok());
        EXPECT_EQ(fit.message().toStdString(), row.message);
    }
}

// The operations of a label in numbers, to compare places with a tolerance.
struct Op {
    QString name;
    std::vector<double> numbers;
    QString rest;
};

std::vector<Op> parse(const QStringList& log) {
    std::vector<Op> ops;
    for (const QString& line : log) {
        Op op;
        const QStringList items = line.split(u' ');
        op.name = items[0];
        if (op.name == u"x" || op.name == u"y" || op.name == u"box" || op.name == u"line") {
            for (qsizetype k = 1; k < items.size(); ++k) {
                bool number = false;
                const double v = items[k].toDouble(&number);
                if (number) {
                    op.numbers.push_back(v);
                } else {
                    op.rest = items[k];
                }
            }
        } else {
            op.rest = line.mid(op.name.size());
        }
        ops.push_back(op);
    }
    return ops;
}

// The single print's operations for `text`, the confirmation answered and the document's end left out.
QStringList singleLabel(const LabelText& text, const char* right, const char* down) {
    testsupport::RecordingPrinters printers;
    testsupport::ScriptedMessageBox messages;
    messages.then(platform::Answer::Yes).then(platform::Answer::Ok);
    printAddressLabel({QString::fromLatin1(right), QString::fromLatin1(down), text.postalCode, text.address1,
                       text.address2, text.name, text.barcodeData},
                      messages, printers);
    printers.log.removeLast();
    return printers.log;
}

// Splits a run's log into its labels: each begins with the colour set-up of its text.
std::vector<QStringList> labelsOf(const QStringList& log) {
    std::vector<QStringList> labels;
    for (const QString& line : log) {
        if (line == u"foreColor #000000") {
            labels.emplace_back();
        }
        if (!labels.empty() && line != u"newPage" && !line.endsWith(u"#a0a0a0")) {
            labels.back() << line;
        }
    }
    return labels;
}

// x and y of an operation moved by (dx, dy).
void expectMovedBy(const QStringList& single, const QStringList& sheet, double dx, double dy) {
    const std::vector<Op> a = parse(single), b = parse(sheet);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        SCOPED_TRACE(single[qsizetype(k)].toStdString() + " / " + sheet[qsizetype(k)].toStdString());
        ASSERT_EQ(a[k].name, b[k].name);
        EXPECT_EQ(a[k].rest, b[k].rest);
        ASSERT_EQ(a[k].numbers.size(), b[k].numbers.size());
        for (std::size_t m = 0; m < a[k].numbers.size(); ++m) {
            double shift = 0;
            if (a[k].name == u"x" || ((a[k].name == u"box" || a[k].name == u"line") && m == 0)) {
                shift = dx;
            } else if (a[k].name == u"y" || ((a[k].name == u"box" || a[k].name == u"line") && m == 1)) {
                shift = dy;
            }
            EXPECT_NEAR(b[k].numbers[m], a[k].numbers[m] + shift, 1e-7);
        }
    }
}

LabelText sample(int i) {
    return {QStringLiteral("100-000%1").arg(i), QStringLiteral("東京都千代田区"),
            QStringLiteral("%1-1").arg(i), QStringLiteral("利用者%1").arg(i),
            QStringLiteral("100000%1%1-1").arg(i)};
}

// Two by two labels of 100 by 60 mm on a 210 by 140 mm sheet.
LabelSheet roomySheet() {
    return customLabelSheet({210, 140, 2, 2, 100, 60, 102, 62, 8, 3}).value();
}

TEST(SheetRun, EachLabelIsTheSingleLabelMovedToItsPlaceSheetAfterSheet) {
    SheetRun run;
    run.sheet = roomySheet();
    run.rightMm = 5;
    run.downMm = 4;
    run.calibrationRightMm = 0.5;
    run.calibrationDownMm = -1.25;
    run.firstLabel = 1; // the sheet's first label was used before
    std::vector<SheetLabel> labels;
    for (int i = 0; i < 6; ++i) {
        labels.push_back({10 + i, sample(i)});
    }
    QStringList log;
    RecordingPrinterPage page(log, false);
    const SheetRunReport report = printSheets(page, run, labels);

    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), "fullPage 210 140");
    EXPECT_EQ(log.count("newPage"), 1);
    EXPECT_FALSE(log.contains("end")); // the caller ends the document
    EXPECT_EQ(report.labelsPrinted, 6);
    EXPECT_EQ(report.pages, 2);
    EXPECT_EQ(report.nextLabel, 3);
    EXPECT_FALSE(report.cancelled);
    EXPECT_TRUE(report.barcodeRefused.empty() && report.barcodeTooWide.empty() && report.leftOut.empty());

    const std::vector<QStringList> drawn = labelsOf(log);
    ASSERT_EQ(drawn.size(), 6u);
    // Labels 2 to 4 of the first sheet, then 1 to 3 of the second, with the new page between.
    const int positions[] = {1, 2, 3, 0, 1, 2};
    std::vector<qsizetype> starts;
    for (qsizetype k = 0; k < log.size(); ++k) {
        if (log[k] == u"foreColor #000000") {
            starts.push_back(k);
        }
    }
    ASSERT_EQ(starts.size(), 6u);
    const qsizetype newPage = log.indexOf("newPage");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const double left = 3 + 102 * (positions[i] % 2) + 0.5, top = 8 + 62 * (positions[i] / 2) - 1.25;
        expectMovedBy(singleLabel(labels[std::size_t(i)].text, "5", "4"), drawn[std::size_t(i)], left, top);
        EXPECT_EQ(starts[std::size_t(i)] < newPage, i < 3);
    }
}

TEST(SheetRun, ATightLabelKeepsTheGridAndTheBarsAndEndsTwoMillimetresAboveTheEdge) {
    SheetRun run;
    run.sheet = customLabelSheet({210, 297, 6, 2, 86.4, 42.3, 86.4, 42.3, 21.2, 18.6}).value();
    run.spacing = fitLabel(run.sheet.labelSize(), 5, 5).value();
    QStringList log;
    RecordingPrinterPage page(log, false);
    (void)printSheets(page, run, {{0, sample(1)}});
    const std::vector<Op> ops = parse(log);
    std::vector<double> tops, bottoms, lefts;
    for (const Op& op : ops) {
        if (op.name == u"y") {
            tops.push_back(op.numbers[0] - 21.2);
        } else if (op.name == u"box") {
            bottoms.push_back(op.numbers[1] + op.numbers[3] - 21.2);
            lefts.push_back(op.numbers[0] - 18.6);
        } else if (op.name == u"x") {
            // Every character on the 5 mm grid from the right offset.
            const double column = (op.numbers[0] - 18.6 - 5) / 5;
            EXPECT_NEAR(column, std::round(column), 1e-9);
        }
    }
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_NEAR(tops[0], 5, 1e-9);
    EXPECT_NEAR(tops[1], 12.7, 1e-9);
    EXPECT_NEAR(tops[2], 20.4, 1e-9);
    EXPECT_NEAR(tops[3], 28.1, 1e-9);
    ASSERT_EQ(bottoms.size(), 67u);
    EXPECT_NEAR(*std::max_element(bottoms.begin(), bottoms.end()), 42.3 - 2, 1e-9);
    EXPECT_NEAR(lefts.front(), 7, 1e-9);
    EXPECT_NEAR(lefts.back() + 0.6, 7 + 66 * 1.125 + 0.6, 1e-9);
}

TEST(SheetRun, LabelsThatCannotCarryTheirBarcodeOrTextAreNamed) {
    SheetRun run;
    run.sheet = customLabelSheet({210, 297, 6, 2, 83.9, 42.3, 86.4, 42.3, 21.2, 18.6}).value();
    run.spacing = fitLabel(run.sheet.labelSize(), 5, 5).value();
    const double rightEdge = 18.6 + 83.9;
    LabelText refused = sample(1), letterAtTheEnd = sample(2), cut = sample(3), halfWidth = sample(4);
    refused.barcodeData = QStringLiteral("1000001a");
    // A letter beginning at the 20th position: 70 bars, 78.2 mm, where the encoder gives them.
    letterAtTheEnd.barcodeData = QStringLiteral("1234567-1-2-3-4-5-6A");
    const bool seventyBars = encodeCustomerBarcode(letterAtTheEnd.barcodeData)->size() == 70;
    cut.address1 = QStringLiteral("北海道札幌市中央区北一条西二丁目一番地");
    // The 15th column's cell ends at 5 + 75 + 4 = 84 mm for a full-width character, past the
    // 83.9 mm label, and at 82 mm for a half-width one.
    halfWidth.address2 = QStringLiteral("12345678901234A");
    QStringList log;
    RecordingPrinterPage page(log, false);
    const SheetRunReport report =
        printSheets(page, run, {{4, refused}, {5, letterAtTheEnd}, {6, cut}, {7, halfWidth}, {8, sample(5)}});
    EXPECT_EQ(report.barcodeRefused, std::vector<int>{4});
    EXPECT_EQ(report.barcodeTooWide, seventyBars ? std::vector<int>{5} : std::vector<int>{});
    EXPECT_TRUE(report.leftOut.empty()); // the long line is set narrower, not cut

    const std::vector<QStringList> drawn = labelsOf(log);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].filter(QStringLiteral("box ")).size(), 0);
    EXPECT_EQ(drawn[1].filter(QStringLiteral("box ")).size(), seventyBars ? 0 : 67);
    EXPECT_EQ(drawn[4].filter(QStringLiteral("box ")).size(), 67);
    // Nothing crosses its label's right edge, and the bars keep their 2 mm from it.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        const double edge = rightEdge + 86.4 * double(i % 2);
        for (const Op& op : parse(drawn[i])) {
            if (op.name == u"x") {
                EXPECT_LE(op.numbers[0] + 2, edge + 1e-9);
            } else if (op.name == u"box") {
                EXPECT_LE(op.numbers[0] + op.numbers[2] + 2, edge + 1e-9);
            }
        }
    }
    // Every character of the long line, each full-width cell as wide as the line's characters
    // are high, inside the label.
    double size = 0;
    for (const QString& line : drawn[2]) {
        if (line.startsWith(u"fontSize ")) {
            size = line.mid(9).toDouble() * 25.4 / 72;
        } else if (line.startsWith(u"x ")) {
            EXPECT_LE(line.mid(2).toDouble() + size, rightEdge + 1e-6); // the log rounds to 10 digits
        }
    }
    EXPECT_EQ(drawn[2].filter(QRegularExpression(QStringLiteral("^text "))).size(), 8 + 19 + 3 + 6);
    EXPECT_TRUE(drawn[3].contains(QStringLiteral("text A")));
}

TEST(SheetRun, OutlinesForThePreviewOnEveryPageAndACancelStopsBeforeTheNextLabel) {
    SheetRun run;
    run.sheet = roomySheet();
    run.outlines = true;
    std::vector<SheetLabel> labels;
    for (int i = 0; i < 7; ++i) {
        labels.push_back({i, sample(i)});
    }
    QStringList log;
    RecordingPrinterPage page(log, false);
    std::vector<int> asked;
    const SheetRunReport report = printSheets(page, run, labels, [&](int done, int total) {
        asked.push_back(done);
        EXPECT_EQ(total, 7);
        return done < 5;
    });
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.labelsPrinted, 5);
    EXPECT_EQ(asked, std::vector<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(labelsOf(log).size(), 5u);
    // Four edges of each of the four labels, on each of the two pages begun.
    EXPECT_EQ(log.filter(QStringLiteral("#a0a0a0")).size(), 2 * 4 * 4);
    EXPECT_EQ(log.indexOf(QStringLiteral("line 3 8 100 0 #a0a0a0")), 1);

    run.outlines = false;
    log.clear();
    (void)printSheets(page, run, labels);
    EXPECT_TRUE(log.filter(QStringLiteral("#a0a0a0")).isEmpty());
}

TEST(SheetRun, SheetsNeededFromAPartUsedSheet) {
    const LabelSheet sheet = roomySheet();
    EXPECT_EQ(sheetsNeeded(sheet, 0, 0), 0);
    EXPECT_EQ(sheetsNeeded(sheet, 0, 4), 1);
    EXPECT_EQ(sheetsNeeded(sheet, 1, 4), 2);
    EXPECT_EQ(sheetsNeeded(sheet, 3, 1), 1);
    EXPECT_EQ(sheetsNeeded(sheet, 3, 2), 2);
}

TEST(CustomSheet, LabelsThatOverlapOrLeaveThePageAreRefused) {
    const struct {
        CustomSheet sheet;
        const char* message;
    } rows[] = {
        {{210, 297, 6, 2, 86.4, 42.3, 86.4, 42.3, 21.2, 18.6}, nullptr},
        {{210, 297, 0, 2, 86.4, 42.3, 86.4, 42.3, 21.2, 18.6}, "行数と列数は 1 以上にしてください。"},
        {{210, 297, 6, 2, 0, 42.3, 86.4, 42.3, 21.2, 18.6},
         "用紙とラベルの大きさは 0 mm より大きくしてください。"},
        {{210, 297, 6, 2, 86.4, 42.3, 80, 42.3, 21.2, 18.6},
         "ピッチがラベルの大きさより小さく、ラベルが重なります。"},
        {{210, 297, 6, 2, 86.4, 42.3, 86.4, 42.3, 21.2, 40},
         "ラベルが用紙からはみ出します（ラベルの右端 212.8 mm、下端 275 mm、用紙 210 × 297 mm）。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message ? row.message : "fits");
        const platform::Result<LabelSheet> sheet = customLabelSheet(row.sheet);
        ASSERT_EQ(sheet.ok(), row.message == nullptr);
        if (row.message) {
            EXPECT_EQ(sheet.message().toStdString(), row.message);
        } else {
            EXPECT_EQ(sheet->labelsPerSheet(), 12);
        }
    }
}

TEST(SheetMemoryStore, EachPrinterKeepsItsSheetCalibrationAndNextLabelAndTheCustomSheetIsShared) {
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
        SheetMemory memory(store);
        EXPECT_EQ(memory.printer(QStringLiteral("Office/Laser")).sheet, std::nullopt);
        EXPECT_EQ(memory.customSheet(), std::nullopt);
        ASSERT_TRUE(memory
                        .savePrinter(QStringLiteral("Office/Laser"),
                                     {SheetChoice{false, QStringLiteral("Hisago"), QStringLiteral("ELM008")},
                                      0.75, -1.5, 7})
                        .ok());
        ASSERT_TRUE(memory.savePrinter(QStringLiteral(",PDF/"), {SheetChoice{true, {}, {}}, 0, 0, 0}).ok());
        ASSERT_TRUE(memory.saveCustomSheet({200, 280, 7, 3, 60, 38.1, 63, 38.1, 6.5, 7.25}).ok());
        ASSERT_TRUE(memory.saveLastPrinter(QStringLiteral("Office/Laser")).ok());
    }
    platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
    EXPECT_TRUE(store.fileName().startsWith(temp.place()));
    const SheetMemory memory(store);
    const PrinterMemory laser = memory.printer(QStringLiteral("Office/Laser"));
    EXPECT_EQ(laser.sheet, (SheetChoice{false, QStringLiteral("Hisago"), QStringLiteral("ELM008")}));
    EXPECT_EQ(laser.calibrationRightMm, 0.75);
    EXPECT_EQ(laser.calibrationDownMm, -1.5);
    EXPECT_EQ(laser.nextLabel, 7);
    EXPECT_EQ(memory.printer(QStringLiteral(",PDF/")).sheet, (SheetChoice{true, {}, {}}));
    EXPECT_EQ(memory.printer(QStringLiteral("Office")).sheet, std::nullopt);
    EXPECT_EQ(memory.customSheet(), (CustomSheet{200, 280, 7, 3, 60, 38.1, 63, 38.1, 6.5, 7.25}));
    EXPECT_EQ(memory.lastPrinter(), QStringLiteral("Office/Laser"));
}

#ifndef _WIN32 // a small file system of the test's own is made through Linux's mount namespaces
// Rostera's settings on a disk of their own with 4 KB left: a printer's memory that does not fit is
// reported with the system's reason, and what was remembered before stays on disk, also once the
// event loop has run under the message that tells it.
TEST(SheetMemoryStore, ANearlyFullDiskKeepsWhatWasRememberedAndSaysWhy) {
    testsupport::TempSettings temp;
    const QString folder = QDir(temp.path()).filePath(QStringLiteral("Vantoki"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto outcome = testsupport::runOnSmallFileSystem(folder, 64 << 10, [&] {
        QStringList report;
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
        SheetMemory memory(store);
        for (int i = 0; i < 30; ++i) {
            const PrinterMemory remembered{
                SheetChoice{false, QStringLiteral("Hisago"), QStringLiteral("ELM008")}, 0.25 * i, -0.5, i};
            if (const platform::Result<> saved =
                    memory.savePrinter(QStringLiteral("Printer %1 ").arg(i) + QString(60, u'p'), remembered);
                !saved) {
                return saved.message();
            }
        }
        const QByteArray before = testsupport::readFile(store.fileName());
        if (before.size() < 9000 || !testsupport::fillLeaving(folder, 4096)) {
            return QStringLiteral("cannot fill");
        }
        const platform::Result<> saved =
            memory.saveLastPrinter(QStringLiteral("Printer 3 ") + QString(60, u'p'));
        report << (saved.ok() ? QStringLiteral("saved") : saved.message());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        report << QString::number(testsupport::readFile(store.fileName()) == before);
        platform::QSettingsStore again(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
        report << QString::number(
            SheetMemory(again).printer(QStringLiteral("Printer 29 ") + QString(60, u'p')).nextLabel);
        return testsupport::joinReport(report);
    });
    if (!outcome) {
        GTEST_SKIP() << "no file system of its own can be made here";
    }
    ASSERT_TRUE(outcome->exitedNormally) << outcome->report.toStdString();
    const QString expected =
        testsupport::joinReport({QStringLiteral("設定を保存できません（%1）: %2")
                                     .arg(QString::fromLocal8Bit(std::generic_category().message(ENOSPC)),
                                          QDir(folder).filePath(QStringLiteral("Rostera.conf"))),
                                 QStringLiteral("1"), QStringLiteral("29")});
    EXPECT_EQ(outcome->report.toStdString(), expected.toStdString());
}

#endif

} // namespace
