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

namespace {

// A length for a message: to a tenth of a millimetre, as a ruler reads it.
QString rulerMm(double mm) {
    return plainDecimal(std::round(mm * 10) / 10);
}

} // namespace

std::optional<QString> layoutProblem(const LabelSheet& sheet) {
    // glabels-data has products whose lengths, rounded to points or written a little off, put a
    // label up to about a millimetre past the page's edge or over its neighbour (Avery L7161 by
    // 0.04 mm, Herma 4464 by 0.6 mm, Hisago OP3015 by 1 mm): real sheets that print well, as the
    // text keeps clear of a label's edges. Beyond 2 mm the layout is wrong for the sheet.
    constexpr double kSlackMm = 2;
    const double w = sheet.labelWidthMm;
    const double h = sheet.labelHeightMm;
    if (!(sheet.pageWidthMm > 0 && sheet.pageHeightMm > 0)) {
        return QStringLiteral("用紙の大きさが 0 mm 以下です");
    }
    if (!(w > 0 && h > 0)) {
        return QStringLiteral("ラベルの大きさが 0 mm 以下です（%1 × %2 mm）").arg(rulerMm(w), rulerMm(h));
    }
    qint64 labels = 0;
    for (const SheetLayout& layout : sheet.layouts) {
        labels += qint64(layout.nx) * layout.ny; // each at most 2^31 - 1: no overflow
    }
    if (labels > kMostLabelsPerSheet) {
        return QStringLiteral("ラベルが %1 枚あります（%2 枚まで）").arg(labels).arg(kMostLabelsPerSheet);
    }
    for (const SheetLayout& layout : sheet.layouts) {
        if ((layout.nx > 1 && !(layout.dxMm + kSlackMm >= w)) ||
            (layout.ny > 1 && !(layout.dyMm + kSlackMm >= h))) {
            return QStringLiteral("ピッチ（%1 × %2 mm）がラベルの大きさより小さく、ラベルが重なります")
                .arg(rulerMm(layout.dxMm), rulerMm(layout.dyMm));
        }
        const double right = layout.x0Mm + (layout.nx - 1) * layout.dxMm + w;
        const double bottom = layout.y0Mm + (layout.ny - 1) * layout.dyMm + h;
        if (!(layout.x0Mm + kSlackMm >= 0 && layout.y0Mm + kSlackMm >= 0 &&
              right <= sheet.pageWidthMm + kSlackMm && bottom <= sheet.pageHeightMm + kSlackMm)) {
            return QStringLiteral(
                       "ラベルが用紙からはみ出します（ラベルの右端 %1 mm、下端 %2 mm、用紙 %3 × %4 mm）")
                .arg(rulerMm(right), rulerMm(bottom), rulerMm(sheet.pageWidthMm),
                     rulerMm(sheet.pageHeightMm));
        }
    }
    // Labels of two layouts: each pair, now that there are few.
    for (std::size_t a = 0; a < sheet.layouts.size(); ++a) {
        for (std::size_t b = a + 1; b < sheet.layouts.size(); ++b) {
            const SheetLayout& one = sheet.layouts[a];
            const SheetLayout& other = sheet.layouts[b];
            for (int i = 0; i < one.nx * one.ny; ++i) {
                const double x = one.x0Mm + (i % one.nx) * one.dxMm;
                const double y = one.y0Mm + (i / one.nx) * one.dyMm;
                for (int j = 0; j < other.nx * other.ny; ++j) {
                    const double ox = other.x0Mm + (j % other.nx) * other.dxMm;
                    const double oy = other.y0Mm + (j / other.nx) * other.dyMm;
                    if (std::fabs(x - ox) + kSlackMm < w && std::fabs(y - oy) + kSlackMm < h) {
                        return QStringLiteral("二つの配置のラベルが重なります（%1 mm, %2 mm の位置）")
                            .arg(rulerMm(ox), rulerMm(oy));
                    }
                }
            }
        }
    }
    return std::nullopt;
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
