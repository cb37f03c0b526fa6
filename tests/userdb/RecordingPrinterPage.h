#pragma once

#include "PrinterPage.h"

#include <QStringList>

namespace testsupport {

// A printer page that writes each operation as one line of text into a log owned by the test, so
// that a label can be compared operation by operation. Numbers appear with up to 10 significant
// digits, colours by name.
class RecordingPrinterPage final : public platform::PrinterPage {
public:
    RecordingPrinterPage(QStringList& log, bool refuseAtEnd) : m_log(log), m_refuseAtEnd(refuseAtEnd) {}

    void setForeColor(platform::Color color) override { m_log << "foreColor " + color.name(); }
    void setFillColor(platform::Color color) override { m_log << "fillColor " + color.name(); }
    void setFillSolid() override { m_log << "fillSolid"; }
    void setUnitMillimetres() override { m_log << "unitMm"; }
    void setFontName(const QString& name) override { m_log << "font " + name; }
    void setFontSizePoints(double points) override { m_log << "fontSize " + n(points); }
    void setCurrentX(double mm) override { m_log << "x " + n(mm); }
    void setCurrentY(double mm) override { m_log << "y " + n(mm); }
    void printText(const QString& text) override { m_log << "text " + text; }
    void drawBox(double leftMm, double topMm, double widthMm, double heightMm) override {
        m_log << "box " + n(leftMm) + " " + n(topMm) + " " + n(widthMm) + " " + n(heightMm);
    }
    void drawLine(double xMm, double yMm, double dxMm, double dyMm, platform::Color color) override {
        m_log << "line " + n(xMm) + " " + n(yMm) + " " + n(dxMm) + " " + n(dyMm) + " " + color.name();
    }
    void setFullPage(double widthMm, double heightMm) override {
        m_log << "fullPage " + n(widthMm) + " " + n(heightMm);
    }
    void newPage() override { m_log << "newPage"; }
    platform::Result<> endDocument() override {
        m_log << "end";
        if (m_refuseAtEnd) {
            return platform::Result<>::failure(QStringLiteral("Printer stopped"));
        }
        return {};
    }

    static QString n(double v) { return QString::number(v, 'g', 10); }

private:
    QStringList& m_log;
    bool m_refuseAtEnd;
};

// Hands out recording pages, or refuses to open one as a printing system without printers does.
class RecordingPrinters final : public platform::PrinterPageFactory {
public:
    platform::Result<std::unique_ptr<platform::PrinterPage>> openPage() override {
        ++opened;
        if (!openError.isEmpty()) {
            return platform::Result<std::unique_ptr<platform::PrinterPage>>::failure(openError);
        }
        return std::make_unique<RecordingPrinterPage>(log, refuseAtEnd);
    }

    QStringList log;
    int opened = 0;
    QString openError; // non-empty: no page, this text as the system's reason
    bool refuseAtEnd = false;
};

} // namespace testsupport
