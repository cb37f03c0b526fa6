#include "LabelPrinter.h"

#include "BarcodeBars.h"
#include "CustomerBarcode.h"
#include "PlainNumber.h"

#include <QStringList>

namespace userdb {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72;
constexpr double kCharacterHeightMm = 4;
constexpr double kGridMm = 5;          // from one character of a line to the next
constexpr double kLinePitchMm = 10;    // from one text line's top to the next one's
constexpr double kNameLineTopMm = 30;  // below the down offset
constexpr double kBarcodeGapMm = 7;    // from the name line's characters to the bars' top
constexpr double kBarcodeIndentMm = 2; // first bar's left edge, right of the right offset
constexpr double kEndMarginMm = 2;     // reported below the bars as the end of the print

const QString kLabelFont = QStringLiteral("ＭＳ ゴシック");
const QString kHonorific = QStringLiteral("　様");
const QChar CR = QChar(13);

void printOnGrid(platform::PrinterPage& page, const QString& text, double rightMm, double topMm) {
    page.setCurrentY(topMm);
    int column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the Basic Multilingual Plane is one character on the label, not two
        // halves of a surrogate pair.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        ++column;
        page.setCurrentX(rightMm + kGridMm * column);
        page.printText(text.mid(i, length));
        i += length - 1;
    }
}

void endDocument(platform::PrinterPage& page, platform::MessageBox& messages) {
    if (!page.endDocument()) {
        messages.show(QStringLiteral("印刷できませんでした。") + CR + page.errorString(), Buttons::Ok,
                      Icon::Exclamation);
    }
}

} // namespace

void LabelPrinter(const LabelScreen& screen, platform::MessageBox& messages,
                  platform::PrinterPageFactory& printers) {
    const std::optional<double> rightValue = finiteNumericValue(screen.rightOffset);
    const std::optional<double> downValue = finiteNumericValue(screen.downOffset);
    if (!rightValue || !downValue) {
        // No position on any page: the label would land nowhere, or at 0 mm without a word.
        QStringList boxes;
        if (!rightValue) {
            boxes << QStringLiteral("「右に(mm)」");
        }
        if (!downValue) {
            boxes << QStringLiteral("「下に(mm)」");
        }
        messages.show(boxes.join(QStringLiteral("と")) + QStringLiteral("の数が大きすぎます。") + CR +
                          QStringLiteral("数を直してから、もう一度印刷してください。"),
                      Buttons::Ok, Icon::Exclamation);
        return;
    }
    const double right = *rightValue;
    const double down = *downValue;
    const double end =
        ((((kNameLineTopMm + down) + kCharacterHeightMm) + kBarcodeGapMm) + kLongBarHeightMm) + kEndMarginMm;
    const QString question = QStringLiteral("印刷しますか？") + CR + QStringLiteral("右に　") +
                             plainDecimal(right) + QStringLiteral(" mm 下に　") + plainDecimal(down) +
                             QStringLiteral(" mm") + CR + QStringLiteral("印刷終わり位置（下）　") +
                             plainDecimal(end) + QStringLiteral(" mm");
    if (messages.show(question, Buttons::YesNo, Icon::Critical) != Answer::Yes) {
        return;
    }

    // Without a printer the program goes on: every record is still in memory, only the label waits.
    QString error;
    const std::unique_ptr<platform::PrinterPage> page = printers.openPage(&error);
    if (!page) {
        messages.show(QStringLiteral("印刷できません。") + CR + error, Buttons::Ok, Icon::Exclamation);
        return;
    }

    page->setForeColor(platform::Color::black());
    page->setUnitMillimetres();
    page->setFontName(kLabelFont);
    page->setFontSizePoints(kCharacterHeightMm * kPointsPerInch / kMmPerInch);
    printOnGrid(*page, screen.postalCode, right, down);
    printOnGrid(*page, screen.address1, right, down + kLinePitchMm);
    printOnGrid(*page, screen.address2, right, down + 2 * kLinePitchMm);
    printOnGrid(*page, screen.name + kHonorific, right, down + kNameLineTopMm);

    const std::optional<QString> sequence = CustomerBarcode(screen.barcodeData);
    if (!sequence) {
        messages.show(QStringLiteral("カスタマバーコードを印刷できません。"), Buttons::Ok, Icon::Information);
        endDocument(*page, messages);
        return;
    }

    // Each bar is a black box with a white outline, then its right and bottom edges drawn black
    // again: the bar keeps a hairline of white on its left and top only.
    page->setFillColor(platform::Color::black());
    page->setFillSolid();
    page->setForeColor(platform::Color::white());
    const double barsTop = down + kNameLineTopMm + kCharacterHeightMm + kBarcodeGapMm;
    for (const BarRect& bar : barcodeBars(*sequence, right + kBarcodeIndentMm, barsTop)) {
        page->drawBox(bar.leftMm, bar.topMm, bar.widthMm, bar.heightMm);
        page->drawLine(bar.leftMm + bar.widthMm, bar.topMm, 0, bar.heightMm, platform::Color::black());
        page->drawLine(bar.leftMm, bar.topMm + bar.heightMm, bar.widthMm, 0, platform::Color::black());
    }
    endDocument(*page, messages);
}

} // namespace userdb
