#pragma once

#include <QString>

namespace platform {

// This computer's name as QLockFile writes it into a lock file: the host name (QSysInfo) on POSIX
// systems, %COMPUTERNAME% on Windows (upper case, where the host name is usually lower case).
QString thisComputerName();

// Whether `name`, read from a lock file, names this computer: Windows' computer names ignore case.
bool isThisComputer(const QString& name);

} // namespace platform
