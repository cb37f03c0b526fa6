#pragma once

#include "CommandLine.h"

#include <QIcon>

namespace platform {

// The program's icon at the sizes built into it from its SVG (":/icons/<size>/<id>.png"); a null
// icon when the program has none built in.
QIcon programIcon(const QString& desktopId);

// Tells the window system which desktop entry the program's windows belong to, so that the task
// bar shows its name and icon, and gives every window of the program (message boxes too) its icon.
void presentProgram(const ProgramDescription& program);

} // namespace platform
