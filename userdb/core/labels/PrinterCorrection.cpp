/*
 * Decides how far a run's labels are shifted for a printer and stores the per-printer settings
 * through SheetMemory. Both saving functions go through remember(), which loads the printer's
 * record, changes the parts that apply and writes it back. The name comparison in isShown()
 * decides whether the typed values belong to the printer in question.
 */
#include "labels/PrinterCorrection.h"

namespace userdb {

namespace {

bool isShown(const SheetTarget& printer, const ShownTarget& shown) {
    return printer.name == shown.target.name;
}

// What the printer's memory keeps of the dialog and, after a run, of the run.
platform::Result<> remember(SheetMemory& memory, const SheetTarget& printer, const ShownTarget& shown,
                            const std::optional<CustomSheet>& measured, std::optional<int> nextLabel) {
    // Starting from the stored record keeps what this call leaves unset: the calibration of a
    // printer other than the shown one or of PDF files, and the next label when none is passed.
    PrinterMemory remembered = memory.printer(printer.name);
    remembered.sheet = shown.sheet;
    if (isShown(printer, shown) && !printer.pdf) {
        remembered.calibrationRightMm = shown.typed.rightMm;
        remembered.calibrationDownMm = shown.typed.downMm;
    }
    if (nextLabel) {
        remembered.nextLabel = *nextLabel;
    }
    if (const platform::Result<> saved = memory.savePrinter(printer.name, remembered); !saved) {
        return saved;
    }
    if (isShown(printer, shown) && measured) {
        if (const platform::Result<> saved = memory.saveCustomSheet(*measured); !saved) {
            return saved;
        }
    }
    // Only a run passes nextLabel, so leaving the dialog does not change the last printer. The
    // first save that fails ends the function, with earlier ones already written.
    if (nextLabel) {
        return memory.saveLastPrinter(printer.name);
    }
    return {};
}

} // namespace

PrinterCorrection correctionFor(const SheetTarget& printer, const ShownTarget& shown,
                                const SheetMemory& memory) {
    if (printer.pdf) {
        return {};
    }
    if (isShown(printer, shown)) {
        return shown.typed;
    }
    const PrinterMemory remembered = memory.printer(printer.name);
    return {remembered.calibrationRightMm, remembered.calibrationDownMm};
}

platform::Result<> rememberShown(SheetMemory& memory, const ShownTarget& shown,
                                 const std::optional<CustomSheet>& measured) {
    return remember(memory, shown.target, shown, measured, std::nullopt);
}

platform::Result<> rememberRun(SheetMemory& memory, const SheetTarget& printer, const ShownTarget& shown,
                               const std::optional<CustomSheet>& measured, int nextLabel) {
    return remember(memory, printer, shown, measured, nextLabel);
}

} // namespace userdb
