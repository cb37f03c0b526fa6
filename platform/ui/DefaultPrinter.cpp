#include "DefaultPrinter.h"

#include "PrintingSystem.h"
#include "QtPrinterPage.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

Result<std::unique_ptr<PrinterPage>> DefaultPrinter::openPage() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        // No reason of the printing system's: its last error belongs to whatever request it made
        // last (a printing system that cannot be reached says "Bad file descriptor"), not to the
        // missing default. What the user can do instead.
        const bool none = QPrinterInfo::availablePrinterNames().isEmpty();
        return Result<std::unique_ptr<PrinterPage>>::failure(
            QStringLiteral("通常使うプリンタが設定されていません。\r") +
            (none ? QStringLiteral("使えるプリンタが見つかりません。プリンタを追加してください。")
                  : QStringLiteral("プリンタの設定で、通常使うプリンタを選んでください。")));
    }
    // The printer's own page size, resolution and printable area, as its settings in the system say.
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Rostera"));
    return std::make_unique<QtPrinterPage>(std::move(printer), &printingSystemError);
}

} // namespace platform
