#include "labels/AddressLabel.h"

#include "labels/BarcodeBars.h"
#include "labels/CustomerBarcode.h"
#include "labels/PlainNumber.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace userdb {

namespace {

// A half-width character is half as wide as it is high, a full-width one as wide.
constexpr double kHalfWidthCellMm = kCharacterHeightMm / 2;
constexpr double kFullWidthCellMm = kCharacterHeightMm;
constexpr int kBarsOfTwentyPositions = 67;

const QString kHonorific = QStringLiteral("　様");

bool isHalfWidth(char32_t c) {
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
}

// Prints `text` one character at a time on the 5 mm grid; returns how many were left out at
// `rightEdgeMm`.
int printOnGrid(platform::PrinterPage& page, const QString& text, double rightMm, double topMm,
                double rightEdgeMm) {
    page.setCurrentY(topMm);
    int column = 0;
    int leftOut = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the Basic Multilingual Plane is one character on the label, not two
        // halves of a surrogate pair.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const char32_t code =
            length == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : char32_t(text.at(i).unicode());
        ++column;
        const double x = rightMm + kGridMm * column;
        if (x + (isHalfWidth(code) ? kHalfWidthCellMm : kFullWidthCellMm) > rightEdgeMm) {
            ++leftOut;
        } else {
            page.setCurrentX(x);
            page.printText(text.mid(i, length));
        }
        i += length - 1;
    }
    return leftOut;
}

double barcodeWidthMm(qsizetype bars) {
    return double(bars - 1) * kBarPitchMm + kBarWidthMm;
}

double neededHeightMm(double downMm, const LabelSpacing& spacing) {
    return downMm + 3 * spacing.linePitchMm + kCharacterHeightMm + spacing.barcodeGapMm + kLongBarHeightMm +
           kBarcodeClearMm;
}

} // namespace

DrawnLabel drawLabel(platform::PrinterPage& page, const LabelText& text, const LabelPlacement& at) {
    DrawnLabel drawn;
    page.setForeColor(platform::Color::black());
    page.setUnitMillimetres();
    page.setFontName(kLabelFontName);
    page.setFontSizePoints(pointsOfMillimetres(kCharacterHeightMm));
    const double right = at.rightMm;
    const double down = at.downMm;
    drawn.charactersLeftOut += printOnGrid(page, text.postalCode, right, down, at.rightEdgeMm);
    drawn.charactersLeftOut += printOnGrid(page, text.address1, right, down + at.linePitchMm, at.rightEdgeMm);
    drawn.charactersLeftOut +=
        printOnGrid(page, text.address2, right, down + 2 * at.linePitchMm, at.rightEdgeMm);
    const double nameTop = down + 3 * at.linePitchMm;
    drawn.charactersLeftOut += printOnGrid(page, text.name + kHonorific, right, nameTop, at.rightEdgeMm);

    const DrawnLabel bars = drawBarcode(page, text.barcodeData, right,
                                        nameTop + kCharacterHeightMm + at.barcodeGapMm, at.rightEdgeMm);
    drawn.barcodeRefused = bars.barcodeRefused;
    drawn.barcodeTooWide = bars.barcodeTooWide;
    return drawn;
}

DrawnLabel drawBarcode(platform::PrinterPage& page, const QString& data, double rightMm, double topMm,
                       double rightEdgeMm) {
    DrawnLabel drawn;
    const std::optional<QString> sequence = encodeCustomerBarcode(data);
    if (!sequence) {
        drawn.barcodeRefused = true;
        return drawn;
    }
    const double firstLeft = rightMm + kBarcodeIndentMm;
    if (firstLeft + barcodeWidthMm(sequence->size()) + kBarcodeClearMm > rightEdgeMm) {
        drawn.barcodeTooWide = true;
        return drawn;
    }

    // Each bar is a black box with a white outline, then its right and bottom edges drawn black
    // again: the bar keeps a hairline of white on its left and top only.
    page.setFillColor(platform::Color::black());
    page.setFillSolid();
    page.setForeColor(platform::Color::white());
    for (const BarRect& bar : barcodeBars(*sequence, firstLeft, topMm)) {
        page.drawBox(bar.leftMm, bar.topMm, bar.widthMm, bar.heightMm);
        page.drawLine(bar.leftMm + bar.widthMm, bar.topMm, 0, bar.heightMm, platform::Color::black());
        page.drawLine(bar.leftMm, bar.topMm + bar.heightMm, bar.widthMm, 0, platform::Color::black());
    }
    return drawn;
}

LabelSize smallestLabel(double rightMm, double downMm) {
    return {rightMm + kBarcodeIndentMm + barcodeWidthMm(kBarsOfTwentyPositions) + kBarcodeClearMm,
            neededHeightMm(downMm, {kMinLinePitchMm, kBarcodeClearMm})};
}

platform::Result<LabelSpacing> fitLabel(LabelSize size, double rightMm, double downMm) {
    using R = platform::Result<LabelSpacing>;
    if (!std::isfinite(rightMm) || !std::isfinite(downMm)) {
        return R::failure(QStringLiteral("ずらし量が数ではありません。"));
    }
    // The first bar stands 2 mm right of the right offset, its clear space; the lines' tops at
    // the down offset. Below 0 either would leave the label.
    if (rightMm < 0 || downMm < 0) {
        return R::failure(QStringLiteral("ラベル用紙では、右と下へのずらし量を 0 mm 以上にしてください"
                                         "（右に %1 mm、下に %2 mm では宛名がラベルからはみ出します）。")
                              .arg(plainDecimal(rightMm), plainDecimal(downMm)));
    }
    // A hundredth of a micrometre of slack for sizes read from a file in other units.
    constexpr double kSlackMm = 1e-6;
    const LabelSize smallest = smallestLabel(rightMm, downMm);
    const bool tooNarrow = size.widthMm + kSlackMm < smallest.widthMm;
    const bool tooLow = size.heightMm + kSlackMm < smallest.heightMm;
    if (tooNarrow || tooLow) {
        QString refusal =
            QStringLiteral("このラベル（幅 %1 mm、高さ %2 mm）には宛名とバーコードが収まりません。\r"
                           "右に %3 mm、下に %4 mm ずらすと、ラベルは幅 %5 mm、高さ %6 mm "
                           "以上が必要です。")
                .arg(plainDecimal(size.widthMm), plainDecimal(size.heightMm), plainDecimal(rightMm),
                     plainDecimal(downMm), plainDecimal(std::ceil(smallest.widthMm * 100 - 1e-9) / 100),
                     plainDecimal(std::ceil(smallest.heightMm * 100 - 1e-9) / 100));
        // Common sheets miss by a fraction of a millimetre at the offsets of the single label
        // (Hisago's 83.8 mm labels need 83.85 at 5 mm): say how far the offsets may go, when
        // smaller ones are enough.
        const double rightAtMost =
            std::floor((size.widthMm - smallestLabel(0, downMm).widthMm) * 100 + 1e-9) / 100;
        const double downAtMost =
            std::floor((size.heightMm - smallestLabel(rightMm, 0).heightMm) * 100 + 1e-9) / 100;
        if ((!tooNarrow || rightAtMost >= 0) && (!tooLow || downAtMost >= 0)) {
            QStringList limits;
            if (tooNarrow) {
                limits << QStringLiteral("右へのずらし量を %1 mm 以下").arg(plainDecimal(rightAtMost));
            }
            if (tooLow) {
                limits << QStringLiteral("下へのずらし量を %1 mm 以下").arg(plainDecimal(downAtMost));
            }
            refusal += QStringLiteral("\r%1にすると収まります。").arg(limits.join(u'、'));
        }
        return R::failure(refusal);
    }
    LabelSpacing spacing;
    const double excess = neededHeightMm(downMm, spacing) - size.heightMm;
    if (excess > 0) {
        // Three line pitches and one gap narrow by the same amount each.
        const double narrowing = std::min(excess / 4, kLinePitchMm - kMinLinePitchMm);
        spacing.linePitchMm -= narrowing;
        spacing.barcodeGapMm -= narrowing;
    }
    return spacing;
}

} // namespace userdb
