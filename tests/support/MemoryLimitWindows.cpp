#include "MemoryLimit.h"

namespace testsupport {

// Windows has no fork() and no RLIMIT_AS: the tests built on them skip there.
bool memoryCanBeLimited() {
    return false;
}

ChildOutcome runWithMemoryLimit(qint64, const std::function<QString()>&) {
    return {false, QStringLiteral("no memory limit on Windows")};
}

} // namespace testsupport
