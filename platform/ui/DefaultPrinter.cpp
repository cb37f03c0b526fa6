#include "DefaultPrinter.h"

#include "PrintingSystem.h"
#include "QtPrinterPage.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

std::unique_ptr<PrinterPage> DefaultPrinter::openPage(QString* errorString) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (errorString) {
            *errorString = QStringLiteral("通常使うプリンタが設定されていません。");
            const QString system = printingSystemError();
            if (!system.isEmpty()) {
                *errorString += QLatin1Char('\r') + system;
            }
        }
        return nullptr;
    }
    // The printer's own page size, resolution and printable area, as its settings in the system say.
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Rostera"));
    return std::make_unique<QtPrinterPage>(std::move(printer), &printingSystemError);
}

} // namespace platform
