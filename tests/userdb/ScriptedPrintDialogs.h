#pragma once

#include "PdfFilePage.h"
#include "PrintDialogs.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace testsupport {

// The printing system's dialogs answered from a script. A printer is a PDF file standing in for
// its paper; the preview is drawn into a PDF file of its own.
class ScriptedPrintDialogs final : public platform::PrintDialogs {
public:
    QStringList printers{QStringLiteral("Office Laser"), QStringLiteral("Back Room")};
    QString defaultPrinter = QStringLiteral("Office Laser");

    // The print dialog: the printer the user ends on, or empty to cancel it.
    QString printDialogChoice = QStringLiteral("same");
    QString printerPaper; // the PDF file of the printer's paper
    int printDialogs = 0;
    QString printDialogOpenedOn;

    QString previewPdf; // where the preview is drawn
    int previews = 0;
    QString printFromPreview; // a printer to print on from the preview window, after drawing it

    int cancelAtLabel = -1; // the progress window's Cancel pressed before this label
    std::vector<int> progressSeen;
    std::function<void()> progressClosed; // called as the progress window closes

    QStringList printerNames() const override { return printers; }
    QString defaultPrinterName() const override { return defaultPrinter; }

    platform::Result<std::unique_ptr<platform::PrinterPage>> choosePrinter(QWidget*, QString* printerName,
                                                                           double, double) override {
        ++printDialogs;
        printDialogOpenedOn = *printerName;
        if (printDialogChoice.isEmpty()) {
            return nullptr;
        }
        if (printDialogChoice != u"same") {
            *printerName = printDialogChoice;
        }
        return std::make_unique<platform::PdfFilePage>(printerPaper);
    }

    std::unique_ptr<platform::PrinterPage> openPdf(const QString& path) override {
        return std::make_unique<platform::PdfFilePage>(path);
    }

    void preview(QWidget*, double, double, const PaintPages& paint) override {
        ++previews;
        platform::PdfFilePage page(previewPdf);
        paint(page, QString());
        if (!printFromPreview.isEmpty()) {
            platform::PdfFilePage paper(printerPaper);
            paint(paper, printFromPreview);
        }
    }

    class ScriptedProgress final : public platform::Progress {
    public:
        explicit ScriptedProgress(ScriptedPrintDialogs& owner) : m_owner(owner) {}
        ~ScriptedProgress() override {
            if (m_owner.progressClosed) {
                m_owner.progressClosed();
            }
        }
        ScriptedProgress(const ScriptedProgress&) = delete;
        ScriptedProgress& operator=(const ScriptedProgress&) = delete;
        bool advance(int done, int) override {
            m_owner.progressSeen.push_back(done);
            return m_owner.cancelAtLabel < 0 || done < m_owner.cancelAtLabel;
        }

    private:
        ScriptedPrintDialogs& m_owner;
    };
    std::unique_ptr<platform::Progress> progress(QWidget*, const QString&, int) override {
        return std::make_unique<ScriptedProgress>(*this);
    }
};

} // namespace testsupport
