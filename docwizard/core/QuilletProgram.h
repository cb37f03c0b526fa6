#pragma once

#include "CommandLine.h"

namespace docwizard {

// Quillet on its command line, in the desktop's menu and to the window system.
platform::ProgramDescription quilletProgram();

} // namespace docwizard
