#include "ThisComputer.h"

namespace platform {

QString thisComputerName() {
    // QLockFile reads the variable rather than asking the system, to avoid a name look-up.
    return qEnvironmentVariable("COMPUTERNAME");
}

bool isThisComputer(const QString& name) {
    return name.compare(thisComputerName(), Qt::CaseInsensitive) == 0;
}

} // namespace platform
