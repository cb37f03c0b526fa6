#include "labels/SheetPrinter.h"

#include <algorithm>

namespace userdb {

namespace {

constexpr platform::Color kOutlineColor{0xA0A0A0};

void drawOutlines(platform::PrinterPage& page, const LabelSheet& sheet) {
    const double w = sheet.labelWidthMm, h = sheet.labelHeightMm;
    for (const LabelOrigin& o : sheet.labelOrigins()) {
        page.drawLine(o.xMm, o.yMm, w, 0, kOutlineColor);
        page.drawLine(o.xMm + w, o.yMm, 0, h, kOutlineColor);
        page.drawLine(o.xMm, o.yMm + h, w, 0, kOutlineColor);
        page.drawLine(o.xMm, o.yMm, 0, h, kOutlineColor);
    }
}

} // namespace

int sheetsNeeded(const LabelSheet& sheet, int firstLabel, int labels) {
    const int perSheet = sheet.labelsPerSheet();
    if (perSheet <= 0 || labels <= 0) {
        return 0;
    }
    return (std::clamp(firstLabel, 0, perSheet - 1) + labels + perSheet - 1) / perSheet;
}

SheetRunReport printSheets(platform::PrinterPage& page, const SheetRun& run,
                           const std::vector<SheetLabel>& labels, const SheetProgress& progress) {
    SheetRunReport report;
    const std::vector<LabelOrigin> origins = run.sheet.labelOrigins();
    const int perSheet = int(origins.size());
    if (perSheet == 0 || labels.empty()) {
        return report;
    }
    const int first = std::clamp(run.firstLabel, 0, perSheet - 1);
    const int total = int(labels.size());
    page.setFullPage(run.sheet.pageWidthMm, run.sheet.pageHeightMm);
    int sheetOnPage = -1;
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(i, total)) {
            report.cancelled = true;
            return report;
        }
        const int position = first + i;
        const int sheet = position / perSheet;
        if (sheet != sheetOnPage) {
            if (sheetOnPage >= 0) {
                page.newPage();
            }
            sheetOnPage = sheet;
            ++report.pages;
            if (run.outlines) {
                drawOutlines(page, run.sheet);
            }
        }
        const LabelOrigin& origin = origins[std::size_t(position % perSheet)];
        const double left = origin.xMm + run.calibrationRightMm;
        const double top = origin.yMm + run.calibrationDownMm;
        const SheetLabel& label = labels[std::size_t(i)];
        const DrawnLabel drawn = drawLabel(page, label.text,
                                           {left + run.rightMm, top + run.downMm, run.spacing.linePitchMm,
                                            run.spacing.barcodeGapMm, left + run.sheet.labelWidthMm});
        if (drawn.barcodeRefused) {
            report.barcodeRefused.push_back(label.record);
        }
        if (drawn.barcodeTooWide) {
            report.barcodeTooWide.push_back(label.record);
        }
        if (drawn.charactersLeftOut > 0) {
            report.textCut.push_back(label.record);
        }
        ++report.labelsPrinted;
    }
    if (progress) {
        progress(total, total);
    }
    report.nextLabel = (first + total) % perSheet;
    return report;
}

} // namespace userdb
