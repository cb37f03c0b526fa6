#pragma once

#include "PrinterPage.h"

#include <memory>

namespace platform {

// Where a program gets a page to print on. Asked only once the user has confirmed a print.
class PrinterPageFactory {
public:
    virtual ~PrinterPageFactory() = default;
    // nullptr with *errorString set when there is no printer to print on.
    virtual std::unique_ptr<PrinterPage> openPage(QString* errorString) = 0;
};

// The system's default printer (QPrinterInfo::defaultPrinter()).
class DefaultPrinter final : public PrinterPageFactory {
public:
    std::unique_ptr<PrinterPage> openPage(QString* errorString) override;
};

} // namespace platform
