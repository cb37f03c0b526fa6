#pragma once

#include "QtPrinterPage.h"

#include <QTemporaryDir>

#include <memory>

class QPrinter;

namespace platform {

// The folder and the printer of a PdfFilePage, made before the page that draws on the printer.
struct PdfDraft {
    PdfDraft();
    ~PdfDraft();
    QTemporaryDir folder;
    std::unique_ptr<QPrinter> printer;
};

// A printer page that writes a PDF file: the document goes to a file of its own in a temporary
// folder first and takes the place of `path` only once it is complete, so that a run that fails
// or is cancelled, or a temporary folder that is full, leaves an earlier file of that name as it
// was. Drawing is the QtPrinterPage's own. The folder is "<temp>/Rostera-pdf-<process>-XXXXXX";
// those that processes killed while they wrote left behind are removed when the next one is made
// (each holds only the draft of a PDF that its run never put in place).
class PdfFilePage final : private PdfDraft, public QtPrinterPage {
public:
    explicit PdfFilePage(QString path);
    ~PdfFilePage() override;

    Result<> endDocument() override;

private:
    QString m_path;
};

} // namespace platform
