/*
 * Lowers only the soft RLIMIT_FSIZE, in a forked child or in a program started by QProcess. The
 * hard limit stays as it was, which is what lets liftFileSizeLimit() raise the soft one again
 * without privileges.
 */
#include "FileSizeLimit.h"

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

ChildOutcome runWithFileSizeLimit(qint64 limitBytes, const std::function<QString()>& body) {
    return runInChild(
        [limitBytes] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(limitBytes);
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        body);
}

void liftFileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void limitFileSize(QProcess& process, qint64 limitBytes) {
    process.setChildProcessModifier([limitBytes] {
        // An ignored signal stays ignored across exec, so the default action is put back before
        // the program starts.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(limitBytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

} // namespace testsupport
