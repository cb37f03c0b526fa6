/*
 * Prints one address label from texts taken as they stand on screen, in fixed stages: read the two
 * offsets, ask, open a page, draw, end the document. The printer is opened only once both offsets
 * are finite and the answer is Yes, so a refusal before that leaves no page to close. A refused
 * barcode does not stop the run: it is reported, and the document is still ended.
 */
#include "labels/LabelPrinter.h"

#include "labels/AddressLabel.h"
#include "labels/BarcodeBars.h"
#include "labels/PlainNumber.h"

#include <QStringList>

namespace userdb {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr double kEndMarginMm = 2; // reported below the bars as the end of the print

const QChar CR = QChar(13);

void endDocument(platform::PrinterPage& page, platform::MessageBox& messages) {
    if (const platform::Result<> ended = page.endDocument(); !ended) {
        messages.show(QStringLiteral("印刷できませんでした。") + CR + ended.message(), Buttons::Ok,
                      Icon::Exclamation);
    }
}

} // namespace

void printAddressLabel(const LabelScreen& screen, platform::MessageBox& messages,
                       platform::PrinterPageFactory& printers) {
    // Nothing comes back only for a number too large for a double. A text without digits gives 0,
    // so an empty box prints at offset 0, and reading stops at the first character that fits no
    // number: "12abc" gives 12.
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
    // Only the downward offset moves the end: 5 mm more in that box puts it 5 mm lower.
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
    platform::Result<std::unique_ptr<platform::PrinterPage>> opened = printers.openPage();
    if (!opened) {
        messages.show(QStringLiteral("印刷できません。") + CR + opened.message(), Buttons::Ok,
                      Icon::Exclamation);
        return;
    }
    // Owned here until the function returns, so the page outlives both drawLabel() and
    // endDocument().
    const std::unique_ptr<platform::PrinterPage> page = std::move(opened).value();

    const DrawnLabel drawn = drawLabel(
        *page, {screen.postalCode, screen.address1, screen.address2, screen.name, screen.barcodeData},
        {right, down});
    if (drawn.barcodeRefused) {
        messages.show(QStringLiteral("カスタマバーコードを印刷できません。"), Buttons::Ok, Icon::Information);
    }
    endDocument(*page, messages);
}

} // namespace userdb
