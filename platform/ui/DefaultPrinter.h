#pragma once

#include "PrinterPage.h"

namespace platform {

// The system's default printer (QPrinterInfo::defaultPrinter()).
class DefaultPrinter final : public PrinterPageFactory {
public:
    Result<std::unique_ptr<PrinterPage>> openPage() override;
};

} // namespace platform
