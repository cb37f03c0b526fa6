#pragma once

#include "labels/AddressLabel.h"

#include <QString>

#include <optional>
#include <vector>

namespace userdb {

// On sheets, a line longer than the single label's grid is set narrower, down to characters of
// this em height, before it wraps.
inline constexpr double kSmallestCharacterMm = 2.5;

// The label's room for its text, in millimetres from the label's top-left corner.
struct LabelFrame {
    double rightMm = 5; // the offsets: the first character's cell begins 5 mm right of rightMm
    double downMm = 5;
    LabelSpacing spacing; // from fitLabel() for the label's size
    double widthMm = 0;   // the label's size
    double heightMm = 0;
};

struct SetCharacter {
    QString text; // one character, two UTF-16 units outside the Basic Multilingual Plane
    double xMm;   // the left edge of its cell
};

// One printed line: its characters at one size, by the top of their cells.
struct SetLine {
    int field = 0; // 0 postal code, 1 and 2 the address lines, 3 the name with "　様"
    double topMm = 0;
    double sizeMm = kCharacterHeightMm; // the em height
    std::vector<SetCharacter> characters;
};

// A label's text set to fit its label: every character of every line, or why that cannot be.
struct LabelLayout {
    std::vector<SetLine> lines;
    double barsTopMm = 0;
    bool complete = true;
    QString problem; // why the record cannot be set completely, for the preview and the lists
};

// Sets `text` into `frame`: a line that fits the single label's 5 mm grid keeps it, and the four
// lines keep the fitted spacing. A longer line is set narrower (half-width characters in half a
// cell, then the cells closed up, then the characters smaller down to kSmallestCharacterMm,
// ending a millimetre inside the label's right edge); a
// line that does not fit even so wraps at a blank or between the address number and a building
// name, else between any two characters but within a number or a run of Latin letters, and the
// lines are spaced again between the label's top offset and the bars, which keep their size and
// 2 mm of clear space.
LabelLayout layOutLabel(const LabelText& text, const LabelFrame& frame);
// Why `text` cannot be set completely in `frame`, or nothing when it can: layOutLabel() without
// placing the characters.
std::optional<QString> labelProblem(const LabelText& text, const LabelFrame& frame);

// Draws `layout` with its label's top-left corner at (`leftMm`, `topMm`) on the page, in
// `color`, and below it the bars of `barcodeData` (none for an incomplete layout). Every setting
// the label uses is set again first, so no label depends on what was drawn before.
DrawnLabel drawSetLabel(platform::PrinterPage& page, const LabelLayout& layout, const LabelFrame& frame,
                        const QString& barcodeData, double leftMm, double topMm,
                        platform::Color color = platform::Color::black());

// The name of line `field` of a label as the user knows it: "郵便番号", "住所１", ...
QString labelLineName(int field);

} // namespace userdb
