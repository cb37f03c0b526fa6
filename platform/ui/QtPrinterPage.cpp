#include "QtPrinterPage.h"

#include "JapaneseFont.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>

namespace platform {

namespace {

constexpr double kMmPerInch = 25.4;

} // namespace

QtPrinterPage::QtPrinterPage(QPrinter& printer, JobCheck jobCheck)
    : m_printer(printer), m_jobCheck(std::move(jobCheck)) {}

QtPrinterPage::QtPrinterPage(std::unique_ptr<QPrinter> printer, JobCheck jobCheck)
    : m_ownedPrinter(std::move(printer)), m_printer(*m_ownedPrinter), m_jobCheck(std::move(jobCheck)) {}

QtPrinterPage::~QtPrinterPage() {
    // A page left unfinished (the label code was interrupted) is thrown away, not half printed.
    if (m_painter.isActive()) {
        m_printer.abort();
        m_painter.end();
    }
}

QStringList QtPrinterPage::fontFamilies(const QString& name) {
    return japaneseFontFamilies(name);
}

bool QtPrinterPage::begin() {
    if (m_painter.isActive()) {
        return true;
    }
    if (!m_begun) {
        return false;
    }
    if (!m_painter.begin(&m_printer)) {
        const QString target =
            m_printer.outputFileName().isEmpty() ? m_printer.printerName() : m_printer.outputFileName();
        QString message = QStringLiteral("%1 に印刷を始められません。").arg(target);
        if (m_jobCheck) {
            const QString system = m_jobCheck();
            if (!system.isEmpty()) {
                message += QLatin1Char('\r') + system;
            }
        }
        m_begun = Result<>::failure(message);
        return false;
    }
    return true;
}

double QtPrinterPage::dots(double mm) const {
    return mm * m_printer.resolution() / kMmPerInch;
}

QPointF QtPrinterPage::toDevice(double xMm, double yMm) const {
    // The painter's origin on a QPrinter is the top-left corner of the printable area.
    return {dots(xMm), dots(yMm)};
}

void QtPrinterPage::setForeColor(Color color) {
    m_foreColor = QColor(color.red(), color.green(), color.blue());
}

void QtPrinterPage::setFillColor(Color color) {
    m_fillColor = QColor(color.red(), color.green(), color.blue());
}

void QtPrinterPage::setFillSolid() {
    m_fillSolid = true;
}

void QtPrinterPage::setUnitMillimetres() {
    // Every position on this page is in millimetres already; the call stays so that the label
    // says what it relies on.
}

void QtPrinterPage::setFontName(const QString& name) {
    m_font.setFamilies(fontFamilies(name));
    m_font.setStyleHint(QFont::SansSerif);
}

void QtPrinterPage::setFontSizePoints(double points) {
    // A scalable font takes the size as it is (about 11.34 pt for 4 mm): no rounding to sizes a
    // printer might have built in.
    m_font.setPointSizeF(points);
}

void QtPrinterPage::setCurrentX(double mm) {
    m_xMm = mm;
}

void QtPrinterPage::setCurrentY(double mm) {
    m_yMm = mm;
}

void QtPrinterPage::printText(const QString& text) {
    if (!begin()) {
        return;
    }
    m_painter.setFont(m_font);
    m_painter.setPen(m_foreColor);
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    // Placed by the top-left corner of the character cell: the baseline lies one ascent below.
    const QPointF topLeft = toDevice(m_xMm, m_yMm);
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    // The current position moves on along the line, as after printing without a line end.
    m_xMm += metrics.horizontalAdvance(text) * kMmPerInch / m_printer.resolution();
}

void QtPrinterPage::drawBox(double leftMm, double topMm, double widthMm, double heightMm) {
    if (!begin()) {
        return;
    }
    const QRectF box(toDevice(leftMm, topMm), QSizeF(dots(widthMm), dots(heightMm)));
    if (m_fillSolid) {
        m_painter.fillRect(box, m_fillColor);
    }
    // The default pen: one printer dot wide, along the box's edges.
    m_painter.setPen(QPen(m_foreColor));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(box);
}

void QtPrinterPage::drawLine(double xMm, double yMm, double dxMm, double dyMm, Color color) {
    if (!begin()) {
        return;
    }
    m_painter.setPen(QPen(QColor(color.red(), color.green(), color.blue())));
    m_painter.drawLine(toDevice(xMm, yMm), toDevice(xMm + dxMm, yMm + dyMm));
}

void QtPrinterPage::setFullPage(double widthMm, double heightMm) {
    // A sheet wider than high is a standard size turned, so that a printer still finds its paper.
    const bool landscape = widthMm > heightMm;
    const QPageSize size(landscape ? QSizeF(heightMm, widthMm) : QSizeF(widthMm, heightMm),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Full-page mode lets the margins be 0 whatever the printer's own minimum.
    layout.setMode(QPageLayout::FullPageMode);
    m_printer.setFullPage(true);
    m_printer.setPageLayout(layout);
}

void QtPrinterPage::newPage() {
    if (begin()) {
        m_printer.newPage();
    }
}

Result<> QtPrinterPage::endDocument() {
    if (!m_begun) {
        return m_begun;
    }
    if (!m_painter.isActive()) {
        return {}; // nothing was printed, so no document was begun
    }
    const bool ended = m_painter.end();
    const QString refusal = m_jobCheck ? m_jobCheck() : QString();
    if (ended && m_printer.printerState() != QPrinter::Error && refusal.isEmpty()) {
        return {};
    }
    return Result<>::failure(
        refusal.isEmpty() ? QStringLiteral("%1 が印刷を受け付けませんでした。").arg(m_printer.printerName())
                          : refusal);
}

} // namespace platform
