#pragma once

#include "PrinterPage.h"
#include "Result.h"

#include <QString>

#include <limits>

namespace userdb {

// The address label's layout, in millimetres from its text origin (the two offsets).
inline constexpr double kCharacterHeightMm = 4;
inline constexpr double kGridMm = 5;          // from one character of a line to the next
inline constexpr double kLinePitchMm = 10;    // from one text line's top to the next one's
inline constexpr double kNameLineTopMm = 30;  // below the down offset: three line pitches
inline constexpr double kBarcodeGapMm = 7;    // from the name line's characters to the bars' top
inline constexpr double kBarcodeIndentMm = 2; // first bar's left edge, right of the right offset

// Where a label is tight, the lines never come closer than the characters' height plus 1 mm, and
// the Japan Post manual asks for 2 mm of blank space all around the bars.
inline constexpr double kMinLinePitchMm = kCharacterHeightMm + 1;
inline constexpr double kBarcodeClearMm = 2;

// The labels' font, where the system has it; the printer page stands in the Japanese font it has.
inline const QString kLabelFontName = QStringLiteral("ＭＳ ゴシック");
// A font's em height in millimetres as the page's size in points.
constexpr double pointsOfMillimetres(double mm) {
    return mm * 72 / 25.4;
}

// What a label says: the record's address lines and its barcode data, as typed.
struct LabelText {
    QString postalCode;  // field 4
    QString address1;    // field 5
    QString address2;    // field 6
    QString name;        // field 2, "　様" is added when printed
    QString barcodeData; // field 10
};

// Where one label is drawn on the page and how tightly.
struct LabelPlacement {
    double rightMm = 0; // the characters of a line stand at rightMm + 5 i
    double downMm = 0;  // the postal code line's top
    double linePitchMm = kLinePitchMm;
    double barcodeGapMm = kBarcodeGapMm;
    // The label's right edge on the page: a character whose cell would cross it is left out, and
    // bars that would come closer to it than the clear space are not drawn.
    double rightEdgeMm = std::numeric_limits<double>::infinity();
};

struct DrawnLabel {
    bool barcodeRefused = false; // the data cannot be encoded: no bars
    bool barcodeTooWide = false; // a 70-bar code that does not fit the label: no bars
    int charactersLeftOut = 0;   // cut at the label's right edge
};

// Draws one address label: the four lines on the 5 mm grid, then the customer barcode. Every
// setting the label uses is set again first, so no label depends on what was drawn before.
DrawnLabel drawLabel(platform::PrinterPage& page, const LabelText& text, const LabelPlacement& at);

// The customer barcode of `data`, its first bar 2 mm right of `rightMm`, hanging from `topMm`;
// not drawn, and said so, when the data cannot be encoded or the bars would come closer than
// their clear space to `rightEdgeMm`.
DrawnLabel drawBarcode(platform::PrinterPage& page, const QString& data, double rightMm, double topMm,
                       double rightEdgeMm);

struct LabelSize {
    double widthMm = 0;
    double heightMm = 0;
};

// How tightly the label's lines stand in a label of a given size.
struct LabelSpacing {
    double linePitchMm = kLinePitchMm;
    double barcodeGapMm = kBarcodeGapMm;
};

// The smallest label that holds the four lines and a 67-bar code with the offsets `rightMm` and
// `downMm` inside it, the lines and the gap above the bars at their narrowest.
LabelSize smallestLabel(double rightMm, double downMm);

// The spacing for a label of `size` with the offsets inside it: the single label's own where it
// fits, else the line pitch and the gap above the bars narrowed alike, millimetre for
// millimetre, just enough. A failure when even the narrowest spacing does not fit, naming the
// smallest label size.
platform::Result<LabelSpacing> fitLabel(LabelSize size, double rightMm, double downMm);

} // namespace userdb
