/*
 * Runs printAddressLabel with scripted answers and a page that logs its drawing as lines of text,
 * then compares that log with one built here from the label's measures. labelOps assembles the
 * expected log from the set-up, four text lines, the bars and the closing "end", so a changed
 * order is caught as well as a changed place. Answers are scripted before the call in the order
 * the boxes appear, the confirmation first and then any report. Each case makes its own printers
 * and messages, so nothing carries over.
 */
#include "labels/LabelPrinter.h"

#include "labels/CustomerBarcode.h"

#include "RecordingPrinterPage.h"
#include "ScriptedMessageBox.h"

#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::RecordingPrinterPage;
using testsupport::RecordingPrinters;

namespace {

const QString CR = QString(QChar(13));

// The logs are compared as strings, so expected numbers have to go through the recording page's
// own formatting.
QString n(double v) {
    return RecordingPrinterPage::n(v);
}

// The offsets stay text, as typed into the window, so that a test can also pass something that is
// no number.
userdb::LabelScreen screen(const char* right, const char* down) {
    userdb::LabelScreen s;
    s.rightOffset = QString::fromUtf8(right);
    s.downOffset = QString::fromUtf8(down);
    s.postalCode = QStringLiteral("123-4567");
    s.address1 = QStringLiteral("東京都千代田区");
    s.address2 = QStringLiteral("3-2-1");
    s.name = QStringLiteral("山田太郎");
    s.barcodeData = QStringLiteral("12345673-2-1");
    return s;
}

// Callers pass `end` as the down offset plus 46.5. The long bars end at 41 + 3.5 = 44.5 below the
// offset, and 2 mm are added: an offset of 5 gives 51.5.
QString question(const char* right, const char* down, const char* end) {
    return QStringLiteral("印刷しますか？") + CR + QStringLiteral("右に　") + right +
           QStringLiteral(" mm 下に　") + down + QStringLiteral(" mm") + CR +
           QStringLiteral("印刷終わり位置（下）　") + end + QStringLiteral(" mm");
}

// What one text line should give: its top, then each character alone at its 5 mm column.
QStringList gridLine(const QStringList& characters, double right, double top) {
    QStringList ops{"y " + n(top)};
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // The first character stands one whole column right of the offset, hence i + 1: with right
        // = 5 the columns are 10, 15, 20. An empty line gives its "y" entry alone.
        ops << "x " + n(right + 5.0 * double(i + 1)) << "text " + characters[i];
    }
    return ops;
}

// Splits by QChar, which is one UTF-16 unit. A character made of two units would come apart here,
// so the test for such a name lists its characters by hand.
QStringList characters(const QString& text) {
    QStringList list;
    for (const QChar c : text) {
        list << QString(c);
    }
    return list;
}

// The font size is 4 mm in points: 4 × 72 / 25.4 = 11.33858268. That leaves 1 mm between
// full-width characters in their 5 mm columns.
const QStringList kSetUp{"foreColor #000000", "unitMm", "font ＭＳ ゴシック", "fontSize 11.33858268"};
// Logged once, before the first bar. Its first entry does not occur in kSetUp, which lets a test
// find where the bars begin and cut the log there.
const QStringList kBarSetUp{"fillColor #000000", "fillSolid", "foreColor #ffffff"};

// Each bar: a white-outlined black box, then its right and bottom edges in black.
QStringList barOps(const QString& sequence, double firstLeft, double top) {
    // top offset and height of each kind of bar below the barcode's top line
    const std::map<QChar, std::pair<double, double>> shape{
        {u'1', {0, 3.5}}, {u'2', {0, 2.35}}, {u'3', {1.15, 2.35}}, {u'4', {1.15, 1.2}}};
    QStringList ops;
    double x = firstLeft;
    for (const QChar symbol : sequence) {
        // at() throws for a symbol other than 1 to 4, so an unexpected sequence fails the test.
        // With the top line at 46, a "3" runs from 47.15 to 49.5, the same bottom as a "1", while
        // a "4" stops at 48.35.
        const auto [offset, h] = shape.at(symbol);
        const double t = top + offset;
        ops << "box " + n(x) + " " + n(t) + " 0.6 " + n(h);
        ops << "line " + n(x + 0.6) + " " + n(t) + " 0 " + n(h) + " #000000";
        ops << "line " + n(x) + " " + n(t + h) + " 0.6 0 #000000";
        // 0.6 mm of bar and 0.525 mm of gap. Starting from 7, the 67th bar stands at 7 + 66 ×
        // 1.125 = 81.25.
        x += 1.125;
    }
    return ops;
}

// The barcode data must be something the encoder accepts, because its result is dereferenced
// without a check. For a refused barcode, build the log from a good label and cut it.
QStringList labelOps(const userdb::LabelScreen& s, double right, double down) {
    QStringList ops = kSetUp;
    ops << gridLine(characters(s.postalCode), right, down);
    ops << gridLine(characters(s.address1), right, down + 10);
    ops << gridLine(characters(s.address2), right, down + 20);
    ops << gridLine(characters(s.name + QStringLiteral("　様")), right, down + 30);
    ops << kBarSetUp << barOps(*userdb::encodeCustomerBarcode(s.barcodeData), right + 2, down + 41) << "end";
    return ops;
}

// Message boxes that also note how far the printing had got when each one was shown.
class WatchingMessageBox final : public platform::MessageBox {
public:
    explicit WatchingMessageBox(const RecordingPrinters& printers) : m_printers(printers) {}
    platform::Answer show(const QString& text, Buttons buttons, Icon icon) override {
        // Noted before the script answers, so entry i tells how many operations were logged when
        // box i appeared.
        opsBefore.push_back(m_printers.log.size());
        return script.show(text, buttons, icon);
    }
    testsupport::ScriptedMessageBox script;
    std::vector<qsizetype> opsBefore;

private:
    // Only a reference, so the printers have to be declared before the message box and outlive it.
    const RecordingPrinters& m_printers;
};

TEST(LabelPrinter, DefaultOffsetsPrintTheLabelOnTheGridAndThe67Bars) {
    RecordingPrinters printers;
    testsupport::ScriptedMessageBox messages;
    messages.then(Answer::Yes);
    const userdb::LabelScreen s = screen("5", "5");
    userdb::printAddressLabel(s, messages, printers);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, question("5", "5", "51.5"));
    EXPECT_EQ(messages.shown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(printers.opened, 1);
    EXPECT_EQ(printers.log.join('\n').toStdString(), labelOps(s, 5, 5).join('\n').toStdString());

    // The landmarks of the default label, written out rather than computed.
    const QStringList& log = printers.log;
    // kSetUp takes entries 0 to 3, so the first text line starts at index 4.
    EXPECT_EQ(log.mid(4, 3), (QStringList{"y 5", "x 10", "text 1"}));
    EXPECT_TRUE(log.contains("y 35"));
    EXPECT_EQ(log.filter("box ").size(), 67);
    EXPECT_EQ(log.filter("box ").first(), "box 7 46 0.6 3.5");    // start code "1"
    EXPECT_EQ(log.filter("box ")[1], "box 8.125 47.15 0.6 2.35"); // start code "3"
    EXPECT_EQ(log.filter("box ").last(), "box 81.25 46 0.6 3.5"); // stop code "1"
    EXPECT_EQ(log.filter("line ").last(), "line 81.25 49.5 0.6 0 #000000");
}

// A leading number counts and the text after it is dropped, blanks between digits are skipped, and
// text without a number gives 0. The confirmation shows the value that was understood, "2.5" for
// "2.5mm", not the typed text.
TEST(LabelPrinter, OffsetsAreTheNumericValuesOfTheTypedTexts) {
    const struct {
        const char* right;
        const char* down;
        double r, d;
        const char* shownRight;
        const char* shownDown;
        const char* shownEnd;
    } rows[] = {
        {"abc", "", 0, 0, "0", "0", "46.5"},      // not numbers: 0
        {"-3", "-3", -3, -3, "-3", "-3", "43.5"}, // up and to the left, not clipped
        {"2.5mm", " 1 0", 2.5, 10, "2.5", "10", "56.5"},
        {"0.1", "0.2", 0.1, 0.2, "0.1", "0.2", "46.7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.right << " / " << row.down);
        RecordingPrinters printers;
        testsupport::ScriptedMessageBox messages;
        messages.then(Answer::Yes);
        const userdb::LabelScreen s = screen(row.right, row.down);
        userdb::printAddressLabel(s, messages, printers);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text.toStdString(),
                  question(row.shownRight, row.shownDown, row.shownEnd).toStdString());
        EXPECT_EQ(printers.log.join('\n').toStdString(), labelOps(s, row.r, row.d).join('\n').toStdString());
    }
}

// An offset too large for any page: the box is named and nothing is asked or printed.
TEST(LabelPrinter, AnOffsetThatIsNoFiniteNumberIsRefusedNamingItsBox) {
    // A double ends near 1.8 × 10^308, so 400 digits go beyond its range, in either sign.
    const std::string nines(400, '9');
    const struct {
        std::string right;
        std::string down;
        const char* boxes;
    } rows[] = {
        {nines, "5", "「右に(mm)」"},
        {"5", "-" + nines, "「下に(mm)」"},
        {nines, nines, "「右に(mm)」と「下に(mm)」"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.boxes);
        RecordingPrinters printers;
        testsupport::ScriptedMessageBox messages;
        messages.then(Answer::Ok);
        userdb::printAddressLabel(screen(row.right.c_str(), row.down.c_str()), messages, printers);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(row.boxes) +
                                                QStringLiteral("の数が大きすぎます。") + CR +
                                                QStringLiteral("数を直してから、もう一度印刷してください。"));
        EXPECT_EQ(messages.shown()[0].buttons, Buttons::Ok);
        EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
        // The refusal comes before the confirmation and before a printer is opened; the one
        // scripted answer is the Ok that closes it.
        EXPECT_EQ(printers.opened, 0);
        EXPECT_TRUE(printers.log.isEmpty());
    }
}

TEST(LabelPrinter, NoAtTheConfirmationOpensNoPrinterAndDrawsNothing) {
    RecordingPrinters printers;
    testsupport::ScriptedMessageBox messages;
    messages.then(Answer::No);
    userdb::printAddressLabel(screen("5", "5"), messages, printers);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(printers.opened, 0);
    EXPECT_TRUE(printers.log.isEmpty());
}

TEST(LabelPrinter, ARefusedBarcodeIsReportedAndTheLabelPrintedWithoutBars) {
    RecordingPrinters printers;
    WatchingMessageBox messages(printers);
    messages.script.then(Answer::Yes).then(Answer::Ok);
    userdb::LabelScreen s = screen("5", "5");
    s.barcodeData = QStringLiteral("1234567a");
    userdb::printAddressLabel(s, messages, printers);

    const auto& shown = messages.script.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, QStringLiteral("カスタマバーコードを印刷できません。"));
    EXPECT_EQ(shown[1].buttons, Buttons::Ok);
    EXPECT_EQ(shown[1].icon, Icon::Information);

    // The text lines do not depend on the barcode, so the good label's log serves up to the first
    // entry of the bar set-up, with "end" put back after the cut.
    QStringList expected = labelOps(screen("5", "5"), 5, 5);
    expected = expected.mid(0, expected.indexOf(kBarSetUp.first())) << "end";
    EXPECT_EQ(printers.log, expected);
    // The page goes to the printer only once the message is closed.
    EXPECT_EQ(messages.opsBefore[1], expected.size() - 1);
}

TEST(LabelPrinter, EmptyFieldsLeaveTheHonorificAndAFillerBarcode) {
    RecordingPrinters printers;
    testsupport::ScriptedMessageBox messages;
    messages.then(Answer::Yes);
    userdb::LabelScreen s;
    s.rightOffset = s.downOffset = QStringLiteral("5");
    userdb::printAddressLabel(s, messages, printers);

    // An empty field still sets its line's top, so the lines below keep their places. The bars
    // remain 67 without any data: 2 + 20 × 3 + 5.
    QStringList expected = kSetUp;
    expected << "y 5"
             << "y 15"
             << "y 25"
             << "y 35"
             << "x 10"
             << "text 　"
             << "x 15"
             << "text 様" << kBarSetUp
             << barOps(QStringLiteral("13") + QStringLiteral("432").repeated(20) + QStringLiteral("14131"), 7,
                       46)
             << "end";
    EXPECT_EQ(printers.log, expected);
}

TEST(LabelPrinter, ACharacterOutsideTheBasicPlaneTakesOneColumn) {
    RecordingPrinters printers;
    testsupport::ScriptedMessageBox messages;
    messages.then(Answer::Yes);
    userdb::LabelScreen s = screen("5", "5");
    // The first character lies outside the basic plane and takes two QChars, yet has to be drawn
    // whole in a single column, with the next one 5 mm further on.
    s.name = QString::fromUtf8("𠮷田");
    userdb::printAddressLabel(s, messages, printers);
    const qsizetype nameTop = printers.log.indexOf("y 35");
    ASSERT_GE(nameTop, 0);
    // Nine entries: the line's top, then an "x" and a "text" for each of the four characters.
    EXPECT_EQ(printers.log.mid(nameTop, 9), gridLine({QString::fromUtf8("𠮷"), "田", "　", "様"}, 5, 35));
}

TEST(LabelPrinter, APrinterThatCannotBeHadOrRefusesTheJobIsReportedWithTheSystemsText) {
    {
        SCOPED_TRACE("no printer");
        RecordingPrinters printers;
        // The printer is opened only after the Yes, so this error arrives as the second box, with
        // nothing drawn.
        printers.openError = QStringLiteral("No default printer");
        testsupport::ScriptedMessageBox messages;
        messages.then(Answer::Yes).then(Answer::Ok);
        userdb::printAddressLabel(screen("5", "5"), messages, printers);
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[1].text, QStringLiteral("印刷できません。") + CR + "No default printer");
        EXPECT_EQ(messages.shown()[1].buttons, Buttons::Ok);
        EXPECT_EQ(messages.shown()[1].icon, Icon::Exclamation);
        EXPECT_TRUE(printers.log.isEmpty());
    }
    {
        SCOPED_TRACE("job refused");
        RecordingPrinters printers;
        // Here the whole label is drawn and the failure comes at the end of the document, so the
        // log is complete and the message says that printing did not succeed rather than that it
        // cannot be done.
        printers.refuseAtEnd = true;
        testsupport::ScriptedMessageBox messages;
        messages.then(Answer::Yes).then(Answer::Ok);
        userdb::printAddressLabel(screen("5", "5"), messages, printers);
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[1].text,
                  QStringLiteral("印刷できませんでした。") + CR + "Printer stopped");
        EXPECT_EQ(messages.shown()[1].icon, Icon::Exclamation);
        EXPECT_EQ(printers.log.last(), "end");
    }
}

} // namespace
