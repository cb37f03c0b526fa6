#pragma once

#include "PrinterPage.h"
#include "labels/AddressLabel.h"
#include "labels/LabelLayout.h"
#include "labels/LabelSheet.h"

#include <functional>
#include <vector>

namespace userdb {

// One label to print and the record it comes from.
struct SheetLabel {
    int record = 0; // row in the record table
    LabelText text;
};

// How a run of labels goes onto sheets.
struct SheetRun {
    LabelSheet sheet;
    LabelSpacing spacing; // from fitLabel() for the sheet's label
    double rightMm = 5;   // the single label's offsets, applied inside every label
    double downMm = 5;
    double calibrationRightMm = 0; // the printer's own error, corrected on the whole page
    double calibrationDownMm = 0;
    int firstLabel = 0;    // on the first sheet, counted from 0 in the order labels are used
    bool outlines = false; // the label outlines, for a preview only
};

struct SheetRunReport {
    int labelsPrinted = 0;
    int pages = 0;
    bool cancelled = false;
    int nextLabel = 0;               // the first unused label of the last sheet, from 0; 0 when it is used up
    std::vector<int> barcodeRefused; // records whose barcode data cannot be encoded
    std::vector<int> barcodeTooWide; // records whose 70-bar code does not fit the label
    // Records whose address cannot be set completely on their label: left out of a run, drawn in
    // red with the reason in a preview.
    std::vector<int> leftOut;
};

// Asked before each label with how many are done; false stops the run.
using SheetProgress = std::function<bool(int done, int total)>;

// The room a run's labels have for their text.
LabelFrame frameOf(const SheetRun& run);

// Draws `labels` one after the other onto as many sheets as they need, in full-page mode on the
// sheet's paper, beginning at the run's first label, each fitted to its label (layOutLabel). A
// label that cannot be set completely is never printed cut: a run leaves it out, and the next
// label takes its place; a preview (outlines) draws it in its place in red, with the reason. The document is
// not ended: the caller ends it, or drops the page when the run was cancelled.
SheetRunReport printSheets(platform::PrinterPage& page, const SheetRun& run,
                           const std::vector<SheetLabel>& labels, const SheetProgress& progress = {});

// A label that cannot be set completely, and why.
struct UnfitLabel {
    int record = 0;
    QString problem;
};
// The labels of `labels` that a run would leave out, for the list before the run.
std::vector<UnfitLabel> unfitLabels(const SheetRun& run, const std::vector<SheetLabel>& labels);

// How many sheets `labels` labels take from `firstLabel` on.
int sheetsNeeded(const LabelSheet& sheet, int firstLabel, int labels);

} // namespace userdb
