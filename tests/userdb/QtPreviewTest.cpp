// The real preview window of the printing system's dialogs: the pages drawn for it are the pages
// it shows, drawn on its own picture engine.
#include "QtPrintDialogs.h"

#include "labels/LabelSheet.h"
#include "labels/SheetPrinter.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Opens the preview dialog for a run of labels and checks what it shows. A queued callback notes
// the page count and size and closes the dialog, while the painting callback draws the sheets and
// notes the printer name passed to it. The expectations run after preview() has returned.
TEST(QtPreview, ShowsEverySheetOfTheRunForThePreviewOnly) {
    platform::QtPrintDialogs dialogs;
    userdb::SheetRun run;
    run.sheet = userdb::customLabelSheet({210, 297, 6, 2, 86.4, 42.3, 86.4, 42.3, 21.2, 18.6}).value();
    run.spacing = userdb::fitLabel(run.sheet.labelSize(), 5, 5).value();
    run.outlines = true;
    // A sheet holds 6 × 2 = 12 labels, so 25 labels fill two sheets and put one on a third: 3
    // pages.
    std::vector<userdb::SheetLabel> labels(25, {0, {"100-0001", "東京都", "1-1", "山田", "10000011-1"}});

    // Stays -1 if no visible preview is found, which fails the page count check.
    int pageCount = -1;
    QSizeF pageSize;
    // Queued before preview() because that call returns only once the dialog is closed, which
    // reject() does here.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(window); preview && preview->isVisible()) {
                auto* widget = preview->findChild<QPrintPreviewWidget*>();
                if (widget) {
                    pageCount = widget->pageCount();
                }
                pageSize = preview->printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
                preview->reject();
            }
        }
    });
    std::vector<QString> paintedFor;
    dialogs.preview(nullptr, 210, 297, [&](platform::PrinterPage& page, const QString& forPrinter) {
        paintedFor.push_back(forPrinter);
        (void)userdb::printSheets(page, run, labels);
        EXPECT_TRUE(page.endDocument().ok());
    });
    EXPECT_EQ(pageCount, 3);
    EXPECT_NEAR(pageSize.width(), 210, 0.5);
    EXPECT_NEAR(pageSize.height(), 297, 0.5);
    ASSERT_FALSE(paintedFor.empty());
    for (const QString& name : paintedFor) {
        EXPECT_TRUE(name.isEmpty()) << name.toStdString();
    }
}

} // namespace
