/*
 * Compares a lock file's computer name with the host name, case included.
 */
#include "ThisComputer.h"

#include <QSysInfo>

namespace platform {

QString thisComputerName() {
    return QSysInfo::machineHostName();
}

bool isThisComputer(const QString& name) {
    return name == thisComputerName();
}

} // namespace platform
