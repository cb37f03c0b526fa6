#pragma once

#include <QStringView>

#include <vector>

namespace userdb {

// One bar of the customer barcode, in millimetres on the page.
struct BarRect {
    double leftMm;
    double topMm;
    double widthMm;
    double heightMm;
};

// Bar sizes of the customer barcode at its nominal size (10-point class of the Japan Post manual).
inline constexpr double kBarWidthMm = 0.6;
inline constexpr double kBarPitchMm = 1.125;      // left edge to left edge
inline constexpr double kLongBarHeightMm = 3.5;   // "1"
inline constexpr double kHalfBarHeightMm = 2.35;  // "2" and "3"
inline constexpr double kTimingBarHeightMm = 1.2; // "4", the zone both half bars share
inline constexpr double kLowerZoneTopMm = 1.15;   // where "3" and "4" begin below the top

// The bars of `sequence` ("1" to "4"), the first with its left edge at `firstLeftMm`, all hanging
// from the barcode's top line `topMm`. Characters other than "1" to "4" take no bar and no pitch.
std::vector<BarRect> barcodeBars(QStringView sequence, double firstLeftMm, double topMm);

} // namespace userdb
