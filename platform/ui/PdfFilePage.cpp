#include "PdfFilePage.h"

#include "FileReplace.h"
#include "QtPrinterPage.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace platform {

PdfFilePage::PdfFilePage(QString path)
    : m_path(std::move(path)), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setDocName(QStringLiteral("Rostera"));
    m_printer->setCreator(QStringLiteral("Rostera"));
    m_printer->setOutputFileName(m_folder.filePath(QStringLiteral("labels.pdf")));
    m_page = std::make_unique<QtPrinterPage>(*m_printer);
}

PdfFilePage::~PdfFilePage() = default;

void PdfFilePage::setForeColor(Color color) {
    m_page->setForeColor(color);
}
void PdfFilePage::setFillColor(Color color) {
    m_page->setFillColor(color);
}
void PdfFilePage::setFillSolid() {
    m_page->setFillSolid();
}
void PdfFilePage::setUnitMillimetres() {
    m_page->setUnitMillimetres();
}
void PdfFilePage::setFontName(const QString& name) {
    m_page->setFontName(name);
}
void PdfFilePage::setFontSizePoints(double points) {
    m_page->setFontSizePoints(points);
}
void PdfFilePage::setCurrentX(double mm) {
    m_page->setCurrentX(mm);
}
void PdfFilePage::setCurrentY(double mm) {
    m_page->setCurrentY(mm);
}
void PdfFilePage::printText(const QString& text) {
    m_page->printText(text);
}
void PdfFilePage::drawBox(double leftMm, double topMm, double widthMm, double heightMm) {
    m_page->drawBox(leftMm, topMm, widthMm, heightMm);
}
void PdfFilePage::drawLine(double xMm, double yMm, double dxMm, double dyMm, Color color) {
    m_page->drawLine(xMm, yMm, dxMm, dyMm, color);
}
void PdfFilePage::setFullPage(double widthMm, double heightMm) {
    m_page->setFullPage(widthMm, heightMm);
}
void PdfFilePage::newPage() {
    m_page->newPage();
}

Result<> PdfFilePage::endDocument() {
    if (!m_folder.isValid()) {
        return Result<>::failure(QStringLiteral("一時フォルダを作れません: %1").arg(m_folder.errorString()));
    }
    if (const Result<> ended = m_page->endDocument(); !ended) {
        return ended;
    }
    QFile written(m_printer->outputFileName());
    if (!written.open(QIODevice::ReadOnly)) {
        return Result<>::failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(written.fileName()),
                                                              written.errorString()));
    }
    const QByteArray bytes = written.readAll();
    return replaceFile(m_path, bytes);
}

} // namespace platform
