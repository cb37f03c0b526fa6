#pragma once

#include "labels/LabelSheet.h"
#include "labels/SheetTemplates.h"

#include <QString>

#include <utility>

namespace userdb {

// Millimetres as the dialog shows them: at most three decimals, no trailing zeros.
QString millimetreText(double value);
// "A4（210 × 297 mm）", or the size alone for a paper without a name.
QString paperText(const LabelSheet& sheet);
// "86.4 × 42.3"
QString labelSizeText(const LabelSheet& sheet);
// "Hisago ELM008: 用紙 A4（210 × 297 mm）、12面（2列 × 6行）、ラベル 86.4 × 42.3 mm"
QString sheetDescription(const LabelSheet& sheet);

// The line under the product list when the reader left products out: "3 件の用紙は…"
QString leftOutSheetsText(const SheetDatabase& database);
// Every product or file left out, one line each, with the reason.
QString leftOutSheetsDetails(const SheetDatabase& database);

// Row and column (from 1) of label `label` (from 0, in the order the labels are used).
std::pair<int, int> placeOfLabel(const LabelSheet& sheet, int label);

} // namespace userdb
