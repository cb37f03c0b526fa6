#pragma once

#include "DefaultPrinter.h"
#include "QtPrinterPage.h"

#include <QPageLayout>
#include <QPrinter>

#include <memory>

namespace testsupport {

// Prints on a PDF file through the same page the default printer gets.
class PdfPrinter final : public platform::PrinterPageFactory {
public:
    explicit PdfPrinter(const QString& path) : printer(QPrinter::HighResolution) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMargins, QPageLayout::Millimeter));
    }
    platform::Result<std::unique_ptr<platform::PrinterPage>> openPage() override {
        return std::make_unique<platform::QtPrinterPage>(printer);
    }
    // Not the same on both sides, so that the drawing area's corner is seen to be the origin.
    static inline const QMarginsF kMargins{12, 8, 10, 10};

    // Page coordinates of the drawing area's origin in millimetres: Qt's PDF engine puts the
    // printable area on whole points, so a margin of 8 mm begins at 23 pt, 8.11 mm.
    static QPointF originMm() {
        const QPoint points =
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMargins, QPageLayout::Millimeter)
                .paintRectPoints()
                .topLeft();
        return {points.x() * 25.4 / 72, points.y() * 25.4 / 72};
    }

    QPrinter printer;
};

} // namespace testsupport
