/*
 * Forks a child that sends body's text back through a pipe. The parent reads to the end before it
 * calls waitpid, because a report larger than the pipe's buffer would otherwise block both. Only
 * exit status 0 counts as normal; a refusing prepare (3) or an exception (4) does not.
 */
#include "ChildProcess.h"

#include <QByteArray>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += n;
    }
}

} // namespace

ChildOutcome runInChild(const std::function<bool()>& prepare, const std::function<QString()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (!prepare()) {
            ::_exit(3);
        }
        QString report;
        try {
            report = body();
        } catch (...) {
            ::_exit(4); // never back into the test runner: the parent would run on twice
        }
        writeAll(fds[1], report.toUtf8());
        ::close(fds[1]);
        ::_exit(0); // no atexit handlers, no GoogleTest summary from the child
    }
    ::close(fds[1]);
    QByteArray report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means end of file, reached only because the parent closed its own write end above.
        if (n <= 0) {
            break;
        }
        report.append(buffer, qsizetype(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, QString::fromUtf8(report)};
}

} // namespace testsupport
