#pragma once

#include "labels/LabelSheet.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace userdb {

// The label-sheet database of gLabels (Debian's glabels-data): what could be read of it.
struct SheetDatabase {
    std::vector<LabelSheet> sheets; // in the order of the files, then of the products in a file
    int otherShapes = 0;            // round, elliptical and CD labels, which are left out
    QStringList problems;           // files or products that could not be read, one line each
};

// The folders that hold gLabels' templates ("libglabels-3.0/templates" in each system data
// folder, the user's own first).
QStringList sheetTemplateFolders();

// Reads every "*-templates.xml" of `folders` with the paper sizes of their "paper-sizes.xml". A
// file of an earlier folder hides one of the same name in a later folder, as the user's own copy
// of a file does. A file that is not well-formed is left out whole and named in the problems.
SheetDatabase readSheetTemplates(const QStringList& folders);

// A length of the template format in millimetres: a number followed by "pt", "in", "mm", "cm" or
// "pc" (blanks between allowed), or a bare number of points.
std::optional<double> templateLengthMm(QStringView text);

} // namespace userdb
