/*
 * Fetches the window icon under the program's desktop id.
 */
#include "AppIcon.h"

#include "ProgramIcon.h"
#include "QuilletProgram.h"

namespace docwizard {

QIcon quilletIcon() {
    return platform::programIcon(quilletProgram().desktopId);
}

} // namespace docwizard
