#include "DefaultPrinter.h"

namespace platform {

std::unique_ptr<PrinterPage> DefaultPrinter::openPage(QString* errorString)
{
    // Replaced by the QPrinter implementation.
    if (errorString) {
        *errorString = QStringLiteral("印刷はまだできません。");
    }
    return nullptr;
}

} // namespace platform
