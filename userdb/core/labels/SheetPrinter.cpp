/*
 * Places labels on the positions of a sheet, page after page, and reports what became of each
 * record. layOutLabel() decides whether a text fits, and with the same frame from frameOf()
 * unfitLabels() can tell before a run which labels printSheets() will leave out. The outlines flag
 * separates a preview, where a refused label keeps its place, from a run, where the next label
 * moves up.
 */
#include "labels/SheetPrinter.h"

#include <algorithm>

namespace userdb {

namespace {

constexpr platform::Color kOutlineColor{0xA0A0A0};
constexpr platform::Color kRefusedColor{0xD00000};

void drawOutline(platform::PrinterPage& page, const LabelSheet& sheet, LabelOrigin o, platform::Color color) {
    const double w = sheet.labelWidthMm, h = sheet.labelHeightMm;
    page.drawLine(o.xMm, o.yMm, w, 0, color);
    page.drawLine(o.xMm + w, o.yMm, 0, h, color);
    page.drawLine(o.xMm, o.yMm + h, w, 0, color);
    page.drawLine(o.xMm, o.yMm, 0, h, color);
}

void drawOutlines(platform::PrinterPage& page, const LabelSheet& sheet) {
    for (const LabelOrigin& o : sheet.labelOrigins()) {
        drawOutline(page, sheet, o, kOutlineColor);
    }
}

// What the preview shows in place of a label that will not be printed: why, and whose it is.
LabelLayout refusalNotice(const LabelLayout& refused, const LabelText& text, const LabelFrame& frame) {
    const QString heading = QStringLiteral("このラベルは印刷されません");
    LabelLayout notice = layOutLabel({QString(), heading, refused.problem, text.name, QString()}, frame);
    // When the reason and the full name do not fit either, a shorter notice is tried with only the
    // heading and the first 8 characters of the name.
    if (!notice.complete) {
        notice = layOutLabel({QString(), heading, QString(), text.name.left(8), QString()}, frame);
    }
    return notice;
}

} // namespace

int sheetsNeeded(const LabelSheet& sheet, int firstLabel, int labels) {
    const int perSheet = sheet.labelsPerSheet();
    if (perSheet <= 0 || labels <= 0) {
        return 0;
    }
    // Rounds up after counting the skipped positions: with 12 labels a sheet, 5 labels from
    // position 10 give (10 + 5 + 11) / 12 = 2 sheets.
    return (std::clamp(firstLabel, 0, perSheet - 1) + labels + perSheet - 1) / perSheet;
}

std::vector<UnfitLabel> unfitLabels(const SheetRun& run, const std::vector<SheetLabel>& labels) {
    std::vector<UnfitLabel> unfit;
    const LabelFrame frame = frameOf(run);
    for (const SheetLabel& label : labels) {
        if (const LabelLayout layout = layOutLabel(label.text, frame); !layout.complete) {
            unfit.push_back({label.record, layout.problem});
        }
    }
    return unfit;
}

LabelFrame frameOf(const SheetRun& run) {
    return {run.rightMm, run.downMm, run.spacing, run.sheet.labelWidthMm, run.sheet.labelHeightMm};
}

SheetRunReport printSheets(platform::PrinterPage& page, const SheetRun& run,
                           const std::vector<SheetLabel>& labels, const SheetProgress& progress) {
    SheetRunReport report;
    const std::vector<LabelOrigin> origins = run.sheet.labelOrigins();
    const int perSheet = int(origins.size());
    if (perSheet == 0 || labels.empty()) {
        return report;
    }
    // A position kept from a sheet with more labels could lie beyond this one, so it is brought
    // into range.
    const int first = std::clamp(run.firstLabel, 0, perSheet - 1);
    const int total = int(labels.size());
    page.setFullPage(run.sheet.pageWidthMm, run.sheet.pageHeightMm);
    // No sheet is begun until a label needs it, so a run whose labels are all left out counts no
    // pages.
    int sheetOnPage = -1;
    int used = 0; // labels of the sheets taken so far
    const LabelFrame frame = frameOf(run);
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(i, total)) {
            report.cancelled = true;
            return report;
        }
        const SheetLabel& label = labels[std::size_t(i)];
        const LabelLayout layout = layOutLabel(label.text, frame);
        if (!layout.complete) {
            report.leftOut.push_back(label.record);
            // Skipping before `used` grows lets the next label take this position.
            if (!run.outlines) {
                continue;
            }
        }
        // With 12 labels a sheet and first = 10, the third label placed has used = 2 and position
        // 12, which is sheet 1, origin 0.
        const int position = first + used;
        ++used;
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
        // The correction moves the label's contents and the red outline, but not the grey
        // outlines, which stay at the sheet's nominal positions.
        const double left = origin.xMm + run.calibrationRightMm;
        const double top = origin.yMm + run.calibrationDownMm;
        if (!layout.complete) {
            drawOutline(page, run.sheet, {left, top}, kRefusedColor);
            (void)drawSetLabel(page, refusalNotice(layout, label.text, frame), frame, QString(), left, top,
                               kRefusedColor);
            continue;
        }
        const DrawnLabel drawn = drawSetLabel(page, layout, frame, label.text.barcodeData, left, top);
        // A label with a refused or too wide barcode is listed and still counts as printed.
        if (drawn.barcodeRefused) {
            report.barcodeRefused.push_back(label.record);
        }
        if (drawn.barcodeTooWide) {
            report.barcodeTooWide.push_back(label.record);
        }
        ++report.labelsPrinted;
    }
    if (progress) {
        progress(total, total);
    }
    // The modulo gives 0 when the last sheet is full: 10 + 2 on a sheet of 12. A cancelled run
    // returns earlier and leaves 0 here.
    report.nextLabel = (first + used) % perSheet;
    return report;
}

} // namespace userdb
