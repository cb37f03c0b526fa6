/*
 * Answers each question with one POSIX call, stat, signal or kill, and keeps nothing between
 * calls.
 */
#include "FileSystemCalls.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<FileVersion> fileVersion(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return FileVersion{static_cast<unsigned long long>(status.st_dev),
                       static_cast<unsigned long long>(status.st_ino), static_cast<long long>(status.st_size),
                       static_cast<long long>(status.st_ctim.tv_sec),
                       static_cast<long long>(status.st_ctim.tv_nsec)};
}

void failWritesPastFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool processHasEnded(qint64 pid) {
    // kill() takes zero and negative numbers as process groups, not as one process.
    if (pid <= 0) {
        return false;
    }
    // Signal 0 only tests; EPERM means the process exists, so ESRCH alone counts as ended.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace platform
