/*
 * Prints a PDF into a draft in a temporary folder and puts it at the wanted path only when it is
 * whole. PdfDraft sets up the folder and the printer, the pages are drawn through QtPrinterPage,
 * and endDocument() finishes, checks and delivers the draft.
 */
#include "PdfFilePage.h"

#include "FileReplace.h"
#include "FileSystemCalls.h"
#include "PdfCompleteness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>

namespace platform {

namespace {

const QString kFolderPrefix = QStringLiteral("Rostera-pdf-");

// Clears draft folders left by processes that have ended. From "Rostera-pdf-4711-aB3xYz" it reads
// 4711; a folder stays if that part is no number, is this process or belongs to one still running.
void removeLeftovers() {
    const QDir temp(QDir::tempPath());
    for (const QString& name : temp.entryList({kFolderPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = name.mid(kFolderPrefix.size()).section(u'-', 0, 0).toLongLong(&isNumber);
        if (isNumber && pid != QCoreApplication::applicationPid() && processHasEnded(pid)) {
            QDir(temp.filePath(name)).removeRecursively();
        }
    }
}

QString folderTemplate() {
    removeLeftovers();
    // The process number must come right after the prefix, where removeLeftovers() reads it.
    return QDir(QDir::tempPath())
        .filePath(kFolderPrefix + QString::number(QCoreApplication::applicationPid()) +
                  QStringLiteral("-XXXXXX"));
}

} // namespace

PdfDraft::PdfDraft()
    : folder(folderTemplate()), printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setDocName(QStringLiteral("Rostera"));
    printer->setCreator(QStringLiteral("Rostera"));
    printer->setOutputFileName(folder.filePath(QStringLiteral("labels.pdf")));
}

PdfDraft::~PdfDraft() = default;

// QtPrinterPage takes *printer here, so PdfDraft must be constructed before it.
PdfFilePage::PdfFilePage(QString path) : QtPrinterPage(*printer), m_path(std::move(path)) {}

PdfFilePage::~PdfFilePage() = default;

Result<> PdfFilePage::endDocument() {
    // The constructor has no Result to give, so a folder that could not be made is reported here.
    if (!folder.isValid()) {
        return Result<>::failure(QStringLiteral("一時フォルダを作れません: %1").arg(folder.errorString()));
    }
    // The document must be ended before the draft is read, as the PDF's closing part is written
    // then.
    if (const Result<> ended = QtPrinterPage::endDocument(); !ended) {
        return ended;
    }
    QFile written(printer->outputFileName());
    const QString draft = QDir::toNativeSeparators(written.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        return Result<>::failure(QStringLiteral("%1: %2").arg(draft, written.errorString()));
    }
    const QByteArray bytes = written.readAll();
    written.close();
    // Qt's PDF writer does not check its writes: on a full temporary folder it ends "successfully"
    // with a file cut short. The draft counts only when it is whole; the same folder, asked for a
    // file as long again, then says why it was not.
    if (!isCompletePdf(bytes)) {
        // The cut draft goes first, so that its own bytes do not take up the room asked for: its
        // length plus 1 MiB (1 << 20 bytes).
        QFile::remove(written.fileName());
        FileReplacement probe(written.fileName());
        const QString reason = roomFor(probe, bytes.size() + (qint64(1) << 20))
                                   ? QStringLiteral("PDFファイルが途中で切れています")
                                   : probe.reason();
        return Result<>::failure(QStringLiteral("%1: %2").arg(draft, reason));
    }
    return replaceFile(m_path, bytes);
}

} // namespace platform
