/*
 * Builds the Japanese texts that show a label sheet and the products left out of the list, and
 * finds where a label sits on its sheet. The texts build on one another: lengths pass through
 * millimetreText, and sheetDescription puts paperText and labelSizeText into one line. No state is
 * kept between calls.
 */
#include "labels/SheetWording.h"

#include "labels/PlainNumber.h"

#include <cmath>

namespace userdb {

QString millimetreText(double value) {
    return plainDecimal(std::round(value * 1000) / 1000);
}

QString paperText(const LabelSheet& sheet) {
    const QString size = QStringLiteral("%1 × %2 mm")
                             .arg(millimetreText(sheet.pageWidthMm), millimetreText(sheet.pageHeightMm));
    return sheet.paperName.isEmpty() ? size : QStringLiteral("%1（%2）").arg(sheet.paperName, size);
}

QString labelSizeText(const LabelSheet& sheet) {
    return QStringLiteral("%1 × %2").arg(millimetreText(sheet.labelWidthMm),
                                         millimetreText(sheet.labelHeightMm));
}

QString sheetDescription(const LabelSheet& sheet) {
    QString grid;
    // Several layouts have no single count of columns and rows, so grid then stays empty and the
    // total stands alone.
    if (sheet.layouts.size() == 1) {
        grid = QStringLiteral("（%1列 × %2行）").arg(sheet.layouts[0].nx).arg(sheet.layouts[0].ny);
    }
    const QString name = sheet.maker.isEmpty() ? sheet.part : sheet.maker + u' ' + sheet.part;
    return QStringLiteral("%1: 用紙 %2、%3面%4、ラベル %5 mm")
        .arg(name, paperText(sheet))
        .arg(sheet.labelsPerSheet())
        .arg(grid, labelSizeText(sheet));
}

QString leftOutSheetsText(const SheetDatabase& database) {
    return QStringLiteral("%1 件の用紙は読めないか寸法が正しくないため表示していません。")
        .arg(database.problems.size());
}

QString leftOutSheetsDetails(const SheetDatabase& database) {
    return QStringLiteral("ラベル用紙のデータベースの次の %1 "
                          "件は読めないか寸法が正しくないため、一覧に表示していません。\r\r")
               .arg(database.problems.size()) +
           database.problems.join(u'\r');
}

std::pair<int, int> placeOfLabel(const LabelSheet& sheet, int label) {
    const std::vector<LabelOrigin> origins = sheet.labelOrigins();
    int row = 0, column = 0;
    for (int k = 1; k <= label && k < int(origins.size()); ++k) {
        // A change of y beyond 0.001 mm starts a new row; smaller differences count as rounding.
        // With two columns, label 3 steps through column 1, row 1 and column 1 again, giving {2,
        // 2}. A label past the end gets the last label's place.
        if (std::fabs(origins[std::size_t(k)].yMm - origins[std::size_t(k - 1)].yMm) > 1e-3) {
            ++row;
            column = 0;
        } else {
            ++column;
        }
    }
    return {row + 1, column + 1};
}

} // namespace userdb
