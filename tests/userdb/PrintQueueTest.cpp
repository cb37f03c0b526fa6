// "印刷" on the real window with the default printer, a cups-pdf queue that tools/pdf-printer
// sets up: the job goes through CUPS like any user's, and the PDF the queue writes is read back.
// The queue is this test process's default only (LPDEST, which CUPS puts before the lpoptions'
// and the server's default), so the machine's default printer stays what it was.
#include "labels/CustomerBarcode.h"
#include "labels/LabelPrinter.h"

#include "DefaultPrinter.h"

#include "PdfReadBack.h"
#include "PrintingWindow.h"
#include "ScriptedMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

using platform::Answer;

namespace {

class PrintQueue : public testing::Test {
protected:
    void SetUp() override {
        queue = qEnvironmentVariable("ROSTERA_PDF_QUEUE");
        out = QDir(qEnvironmentVariable("ROSTERA_PDF_QUEUE_OUT"));
        if (queue.isEmpty() || out.path().isEmpty() || !out.exists()) {
            GTEST_SKIP()
                << "no printing system here: .ci/run sets up a cups-pdf queue with tools/pdf-printer "
                   "and passes it in ROSTERA_PDF_QUEUE and ROSTERA_PDF_QUEUE_OUT";
        }
        // Read by CUPS on every look-up of the default, as Qt's CUPS plugin makes for
        // QPrinterInfo::defaultPrinter().
        qputenv("LPDEST", queue.toLocal8Bit());
        ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), queue)
            << "the queue is not this process's default printer";
        before = out.entryList({"*.pdf"}, QDir::Files);

        screen = testsupport::sampleLabel();
    }

    // The PDF of the job just printed, once the queue has written it whole.
    std::optional<QString> awaitJob() {
        const QDateTime deadline = QDateTime::currentDateTime().addSecs(90);
        qint64 lastSize = -1;
        while (QDateTime::currentDateTime() < deadline) {
            for (const QString& name : out.entryList({"*.pdf"}, QDir::Files)) {
                if (before.contains(name)) {
                    continue;
                }
                // Whole once its size holds still and it reads as a PDF.
                const qint64 size = QFileInfo(out.filePath(name)).size();
                QString error;
                if (size > 0 && size == lastSize &&
                    !testsupport::pdfWords(out.filePath(name), &error).empty()) {
                    return out.filePath(name);
                }
                lastSize = size;
            }
            QThread::msleep(250);
        }
        return std::nullopt;
    }

    static bool run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QString queue;
    QDir out;
    QStringList before;
    userdb::LabelScreen screen;
};

TEST_F(PrintQueue, TheDefaultPrinterPrintsTheLabelWithItsBars) {
    platform::DefaultPrinter printer;
    testsupport::PrintingWindow window(printer);
    window.type(screen);
    window.messages.then(Answer::Yes);
    window.pressPrint();
    ASSERT_EQ(window.messages.shown().size(), 1u) << window.messages.shown().back().text.toStdString();
    // Printing reads the screen and stores nothing: the typed name is not in the record table.
    EXPECT_TRUE(window.form().userTable().field(0, userdb::Field::Name).isEmpty());

    const std::optional<QString> pdf = awaitJob();
    ASSERT_TRUE(pdf.has_value()) << "the queue wrote no PDF within 90 s";

    QString error;
    const std::vector<testsupport::PdfWord> words = testsupport::pdfWords(*pdf, &error);
    ASSERT_FALSE(words.empty()) << error.toStdString();
    // The drawing area is the printer's printable area, as the printing system describes it to Qt.
    const QPoint corner = QPrinter(QPrinterInfo::defaultPrinter()).pageLayout().paintRectPoints().topLeft();
    const double originX = corner.x() * 25.4 / 72, originY = corner.y() * 25.4 / 72;
    const testsupport::PdfWord& first = words.front();
    EXPECT_EQ(first.text, "1");
    EXPECT_NEAR(first.xMinMm, originX + 10, 0.15);
    EXPECT_NEAR(first.yMinMm, originY + 5, 0.15);

    // The words line by line, left to right, whatever order the PDF holds them in. On its way
    // through the printing system's filters a glyph may lose its character code and come back
    // as a control character; it still stands where it was printed, so it matches any character.
    const QString expectedLines[] = {"100-0001", QStringLiteral("東京都千代田区千代田"), "1-1Rostera",
                                     QStringLiteral("山田太郎様")};
    QString lines[4];
    std::vector<testsupport::PdfWord> read = words;
    std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.xMinMm < b.xMinMm; });
    for (const testsupport::PdfWord& word : read) {
        const long line = std::lround((word.yMinMm - originY - 5) / 10);
        ASSERT_TRUE(line >= 0 && line < 4) << word.text.toStdString() << " at " << word.yMinMm << " mm";
        lines[line] += word.text;
    }
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(testing::Message() << "line " << line);
        ASSERT_EQ(lines[line].size(), expectedLines[line].size()) << lines[line].toStdString();
        for (qsizetype i = 0; i < lines[line].size(); ++i) {
            if (lines[line][i].unicode() >= 0x20) {
                EXPECT_EQ(lines[line][i], expectedLines[line][i]) << "character " << i;
            }
        }
    }
    const auto name =
        std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text.startsWith(u'山'); });
    ASSERT_NE(name, words.end());
    EXPECT_NEAR(name->xMinMm, originX + 10, 0.15);
    EXPECT_NEAR(name->yMinMm, originY + 35, 0.15);

    const double y0 = originY + 46, firstLeft = originX + 7;
    const testsupport::Raster page =
        testsupport::pdfRaster(*pdf, 600, QRectF(originX, originY, 100, 60), &error);
    ASSERT_FALSE(page.image.isNull()) << error.toStdString();
    const std::vector<testsupport::RasterBar> bars =
        testsupport::darkBars(page, QRectF(firstLeft - 1, y0 - 1, 67 * 1.125 + 2, 5.5));
    EXPECT_EQ(testsupport::classifyBars(bars, y0, 0.1).toStdString(),
              userdb::encodeCustomerBarcode(screen.barcodeData)->toStdString());
    // A reader of the standard gets the data back.
    EXPECT_EQ(testsupport::readCustomerBarcode(testsupport::classifyBars(bars, y0, 0.1)), screen.barcodeData);
}

TEST_F(PrintQueue, AQueueThatRefusesJobsIsReportedWithTheSystemsText) {
    if (!run("cupsreject", {queue})) {
        GTEST_SKIP() << "cannot make the queue refuse jobs here (cupsreject needs the rights of lpadmin)";
    }
    platform::DefaultPrinter printer;
    testsupport::PrintingWindow window(printer);
    window.type(screen);
    window.messages.then(Answer::Yes).then(Answer::Ok);
    window.pressPrint();
    run("cupsaccept", {queue});

    // The message, and the program goes on with its window and records.
    ASSERT_EQ(window.messages.shown().size(), 2u);
    EXPECT_EQ(window.messages.shown()[1].icon, platform::Icon::Exclamation);
    EXPECT_EQ(window.edit("Text1(2)")->text(), screen.name);
    const QString text = window.messages.shown()[1].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("印刷できませんでした。\r"))) << text.toStdString();
    EXPECT_GT(text.size(), QStringLiteral("印刷できませんでした。\r").size())
        << "the system's text is missing";
    QThread::sleep(2);
    EXPECT_EQ(out.entryList({"*.pdf"}, QDir::Files), before) << "a refused job printed all the same";
}

} // namespace

namespace {

// Without any printer (here: a printing system that cannot be reached) the message says so and
// what to do, without the printing system's last error, which belongs to another request.
TEST(NoPrinter, TheMessageSaysWhatIsMissingWithoutAnUnrelatedReason) {
    QTemporaryDir folder;
    qputenv("CUPS_SERVER", QFile::encodeName(folder.filePath(QStringLiteral("no-such-cupsd.sock"))));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
    platform::DefaultPrinter printer;
    const auto page = printer.openPage();
    ASSERT_FALSE(page.ok());
    EXPECT_EQ(page.message().toStdString(), "通常使うプリンタが設定されていません。\r使えるプリンタが見つかり"
                                            "ません。プリンタを追加してください。");
}

} // namespace
