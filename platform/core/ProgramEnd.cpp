#include "ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void ProcessEnd::endNow(int exitCode) {
    // std::exit would run static destructors while QApplication still lives on main()'s stack,
    // which Qt does not survive reliably. Everything worth keeping is already on disk: settings are
    // synced on every save and documents are committed or discarded whole.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace platform
