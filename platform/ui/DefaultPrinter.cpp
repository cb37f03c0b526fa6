#include "DefaultPrinter.h"

#include "PrintingSystem.h"
#include "QtPrinterPage.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

Result<std::unique_ptr<PrinterPage>> DefaultPrinter::openPage() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        QString message = QStringLiteral("通常使うプリンタが設定されていません。");
        const QString system = printingSystemError();
        if (!system.isEmpty()) {
            message += QLatin1Char('\r') + system;
        }
        return Result<std::unique_ptr<PrinterPage>>::failure(message);
    }
    // The printer's own page size, resolution and printable area, as its settings in the system say.
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Rostera"));
    return std::make_unique<QtPrinterPage>(std::move(printer), &printingSystemError);
}

} // namespace platform
