#pragma once

#include "Result.h"
#include "labels/AddressLabel.h"

#include <QString>
#include <QStringList>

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
