#pragma once

#include "Result.h"
#include "labels/AddressLabel.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace userdb {

// One grid of equal labels on a sheet: nx by ny labels, the first with its top-left corner at
// (x0, y0) from the sheet's corner, the others dx to the right and dy down from each other.
struct SheetLayout {
    int nx = 1;
    int ny = 1;
    double x0Mm = 0;
    double y0Mm = 0;
    double dxMm = 0;
    double dyMm = 0;
};

struct LabelOrigin {
    double xMm;
    double yMm;
};

// A sheet of rectangular labels: a product of a maker, or the user's own measurements.
struct LabelSheet {
    QString maker;          // "Hisago"; empty for the user's own sheet
    QString part;           // product number, "ELM008"
    QString description;    // as the database words it, in English
    QStringList categories; // the database's category ids, "rectangle-label", "business-card"
    QString paperName;      // "A4", or empty for a size of its own
    double pageWidthMm = 0;
    double pageHeightMm = 0;
    double labelWidthMm = 0;
    double labelHeightMm = 0;
    double cornerRadiusMm = 0;
    std::vector<SheetLayout> layouts; // a sheet may hold several grids of the same label

    int labelsPerSheet() const;
    // Every label's top-left corner, in the order the labels are used: row by row from the top,
    // each row from the left, over all layouts together.
    std::vector<LabelOrigin> labelOrigins() const;
    LabelSize labelSize() const { return {labelWidthMm, labelHeightMm}; }
};

// The most labels a sheet may have: the label-sheet database has none with more than 270, and a
// sheet of more could hold no address.
inline constexpr int kMostLabelsPerSheet = 1000;

// Why the labels of `sheet` cannot all be printed as laid out, for a product read from a file:
// a label or page size that is not above 0, more than kMostLabelsPerSheet labels, a label that
// leaves the page, labels of one layout or of two layouts that overlap (a pitch below the label's
// size counts). Nothing when every label fits the page on its own place. Computed from the layouts
// without going through the labels of a sheet that has too many.
std::optional<QString> layoutProblem(const LabelSheet& sheet);

// The user's own sheet, in millimetres: one grid of equal labels.
struct CustomSheet {
    double pageWidthMm = 210;
    double pageHeightMm = 297;
    int rows = 6;
    int columns = 2;
    double labelWidthMm = 86.4;
    double labelHeightMm = 42.3;
    double pitchXMm = 86.4; // left edge to left edge
    double pitchYMm = 42.3; // top edge to top edge
    double topMarginMm = 21.2;
    double leftMarginMm = 18.6;
    friend bool operator==(const CustomSheet&, const CustomSheet&) = default;
};

// The sheet of `custom`, or why it cannot be one: labels that overlap or leave the page.
platform::Result<LabelSheet> customLabelSheet(const CustomSheet& custom);

} // namespace userdb
