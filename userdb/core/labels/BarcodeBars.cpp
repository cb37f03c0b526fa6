/*
 * Turns a bar sequence into page rectangles from left to right, which drawBarcode then paints one
 * by one.
 */
#include "labels/BarcodeBars.h"

namespace userdb {

std::vector<BarRect> barcodeBars(QStringView sequence, double firstLeftMm, double topMm) {
    std::vector<BarRect> bars;
    bars.reserve(sequence.size());
    double left = firstLeftMm;
    for (const QChar symbol : sequence) {
        double top = topMm;
        double height = 0;
        switch (symbol.unicode()) {
        case u'1':
            height = kLongBarHeightMm;
            break;
        case u'2':
            height = kHalfBarHeightMm;
            break;
        case u'3':
            // 1.15 + 2.35 = 3.5 mm: the foot is level with a long bar's.
            top += kLowerZoneTopMm;
            height = kHalfBarHeightMm;
            break;
        case u'4':
            top += kLowerZoneTopMm;
            height = kTimingBarHeightMm;
            break;
        default:
            continue;
        }
        bars.push_back({left, top, kBarWidthMm, height});
        // After 66 steps the 67th bar starts 74.25 mm from the first, matching barcodeWidthMm's
        // sum.
        left += kBarPitchMm;
    }
    return bars;
}

} // namespace userdb
