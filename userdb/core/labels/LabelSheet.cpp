#include "labels/LabelSheet.h"

#include "labels/PlainNumber.h"

#include <algorithm>
#include <cmath>

namespace userdb {

int LabelSheet::labelsPerSheet() const {
    int count = 0;
    for (const SheetLayout& layout : layouts) {
        count += layout.nx * layout.ny;
    }
    return count;
}

std::vector<LabelOrigin> LabelSheet::labelOrigins() const {
    std::vector<LabelOrigin> origins;
    origins.reserve(std::size_t(std::max(0, labelsPerSheet())));
    for (const SheetLayout& layout : layouts) {
        for (int row = 0; row < layout.ny; ++row) {
            for (int column = 0; column < layout.nx; ++column) {
                origins.push_back({layout.x0Mm + column * layout.dxMm, layout.y0Mm + row * layout.dyMm});
            }
        }
    }
    // Rows of different layouts that lie level (to a micrometre) are one row of the sheet.
    constexpr double kLevelMm = 1e-3;
    std::stable_sort(origins.begin(), origins.end(), [](const LabelOrigin& a, const LabelOrigin& b) {
        if (std::fabs(a.yMm - b.yMm) > kLevelMm) {
            return a.yMm < b.yMm;
        }
        return a.xMm < b.xMm;
    });
    return origins;
}

platform::Result<LabelSheet> customLabelSheet(const CustomSheet& c) {
    using R = platform::Result<LabelSheet>;
    constexpr double kSlackMm = 1e-6;
    if (c.rows < 1 || c.columns < 1) {
        return R::failure(QStringLiteral("行数と列数は 1 以上にしてください。"));
    }
    if (!(c.pageWidthMm > 0 && c.pageHeightMm > 0 && c.labelWidthMm > 0 && c.labelHeightMm > 0)) {
        return R::failure(QStringLiteral("用紙とラベルの大きさは 0 mm より大きくしてください。"));
    }
    if ((c.columns > 1 && c.pitchXMm + kSlackMm < c.labelWidthMm) ||
        (c.rows > 1 && c.pitchYMm + kSlackMm < c.labelHeightMm)) {
        return R::failure(QStringLiteral("ピッチがラベルの大きさより小さく、ラベルが重なります。"));
    }
    const double right = c.leftMarginMm + (c.columns - 1) * c.pitchXMm + c.labelWidthMm;
    const double bottom = c.topMarginMm + (c.rows - 1) * c.pitchYMm + c.labelHeightMm;
    if (c.leftMarginMm < 0 || c.topMarginMm < 0 || right > c.pageWidthMm + kSlackMm ||
        bottom > c.pageHeightMm + kSlackMm) {
        return R::failure(QStringLiteral("ラベルが用紙からはみ出します（ラベルの右端 %1 mm、下端 %2 mm、"
                                         "用紙 %3 × %4 mm）。")
                              .arg(plainDecimal(right), plainDecimal(bottom), plainDecimal(c.pageWidthMm),
                                   plainDecimal(c.pageHeightMm)));
    }
    LabelSheet sheet;
    sheet.part = QStringLiteral("カスタム用紙");
    sheet.pageWidthMm = c.pageWidthMm;
    sheet.pageHeightMm = c.pageHeightMm;
    sheet.labelWidthMm = c.labelWidthMm;
    sheet.labelHeightMm = c.labelHeightMm;
    sheet.layouts.push_back({c.columns, c.rows, c.leftMarginMm, c.topMarginMm, c.pitchXMm, c.pitchYMm});
    return sheet;
}

} // namespace userdb
