#pragma once

#include "Result.h"
#include "labels/SheetMemory.h"

#include <QString>

#include <optional>

namespace userdb {

// A printer's own error, measured once by the user and corrected on the whole page.
struct PrinterCorrection {
    double rightMm = 0;
    double downMm = 0;
};

// Where a run goes: a printer by its name, or a PDF file, which has no correction.
struct SheetTarget {
    QString name; // the printer, or the name PDF files are remembered under
    bool pdf = false;
};

// The printer shown in the dialog with what is chosen and typed for it there.
struct ShownTarget {
    SheetTarget target;
    std::optional<SheetChoice> sheet;
    PrinterCorrection typed;
};

// The correction a run on `printer` uses: none for a PDF file; the one typed in the dialog when
// the run goes to the printer shown there; else the one remembered for the printer picked in the
// print dialog, since the typed one was measured on another printer.
PrinterCorrection correctionFor(const SheetTarget& printer, const ShownTarget& shown,
                                const SheetMemory& memory);

// Remembers the shown printer's sheet and typed correction (a PDF file keeps its correction of
// 0), and the measured sheet when it is a sheet at all: on leaving that printer or the dialog.
platform::Result<> rememberShown(SheetMemory& memory, const ShownTarget& shown,
                                 const std::optional<CustomSheet>& measured);

// Remembers what a finished run leaves: for the printer it went to, the sheet and the next unused
// label (and, when it is the shown printer, what was typed for it); the printer as the last used.
platform::Result<> rememberRun(SheetMemory& memory, const SheetTarget& printer, const ShownTarget& shown,
                               const std::optional<CustomSheet>& measured, int nextLabel);

} // namespace userdb
