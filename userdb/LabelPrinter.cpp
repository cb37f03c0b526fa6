#include "LabelPrinter.h"

namespace userdb {

void LabelPrinter(const LabelScreen&, platform::MessageBox&, platform::PrinterPageFactory&)
{
    // Filled by the label printing change.
}

} // namespace userdb
