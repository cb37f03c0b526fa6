#pragma once

#include "CommandLine.h"
#include "Result.h"

namespace userdb {

// Rostera on its command line (Rostera [FOLDER]), in the desktop's menu and to the window system.
platform::ProgramDescription rosteraProgram();

// The data file the operands name: "Rostera.DBF" in the given folder, or in the current folder
// when none is given. A folder that is not there, or a file that is not a folder, is a mistake
// on the command line (usageErrorText), since Rostera would then read and save elsewhere than
// the user said.
platform::Result<QString> dataFilePath(const QStringList& operands);

} // namespace userdb
