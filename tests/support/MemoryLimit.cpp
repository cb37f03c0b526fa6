/*
 * Limits a child's address space relative to what it already uses, read from /proc. A limit that
 * ignored the present use could make even small allocations fail at once.
 */
#include "MemoryLimit.h"

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

bool memoryCanBeLimited() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // Clang reports the sanitizer through __has_feature, GCC through the macro above.
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

namespace {

qint64 addressSpaceInUse() {
    QFile statm(QStringLiteral("/proc/self/statm")); // its first number: pages of address space
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

} // namespace

ChildOutcome runWithMemoryLimit(qint64 extraBytes, const std::function<QString()>& body) {
    return runInChild(
        [extraBytes] {
            const qint64 inUse = addressSpaceInUse();
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            // With 200 MiB in use and 64 MiB extra, the limit is 264 MiB.
            limit.rlim_cur = rlim_t(inUse + extraBytes);
            // Without a reading (-1) no limit is set and the setup reports failure.
            return inUse > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
        },
        body);
}

} // namespace testsupport
