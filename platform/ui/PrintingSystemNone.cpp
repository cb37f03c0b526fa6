#include "PrintingSystem.h"

namespace platform {

// Where the print engine reports its own failures (QPainter::begin or end fails), there is nothing
// more to ask.
QString printingSystemError() {
    return {};
}

} // namespace platform
