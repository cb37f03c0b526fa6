/*
 * Gives a forked child a tmpfs of limited size over an existing folder, and fills a file system
 * until a wanted number of bytes is left. The child enters its own mount namespace, cuts its
 * mounts off from the parent's, mounts the tmpfs and only then runs the caller's body. A marker
 * string returned as its report tells the parent that one of those steps failed.
 */
#include "SmallFileSystem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// What the child reports when it cannot have a file system of its own.
const QString kNoFileSystem = QStringLiteral("\x1Fno file system of its own");

bool writeFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A single write, because the kernel takes an id map in one piece; a short count is a failure.
    const bool written = ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// A mount namespace of this (single-threaded, freshly forked) process: as root directly, else
// inside a user namespace of its own in which this user is root.
bool enterOwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) {
        return true;
    }
    // Read before unshare(): inside a new user namespace without a map, both calls return the
    // overflow id.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    // The kernel refuses an unprivileged process its gid_map until setgroups is denied, so this
    // comes first.
    writeFile("/proc/self/setgroups", "deny");
    // Each map has one entry, the id inside, the id outside and a length of 1: user 1000 writes
    // "1000 1000 1" and keeps its number.
    return writeFile("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1") &&
           writeFile("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1");
}

} // namespace

std::optional<ChildOutcome> runOnSmallFileSystem(const QString& folder, qint64 bytes,
                                                 const std::function<QString()>& body) {
    const QByteArray mountPoint = QFile::encodeName(QDir(folder).absolutePath());
    ChildOutcome outcome =
        runInChild([] { return true; },
                   [&]() -> QString {
                       // Private first: mounts made in a copied namespace would otherwise reach the
                       // machine's.
                       if (!enterOwnMountNamespace() ||
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                           return kNoFileSystem;
                       }
                       const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
                       if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                                   options.constData()) != 0) {
                           return kNoFileSystem;
                       }
                       return body();
                   });
    if (outcome.report == kNoFileSystem) {
        return std::nullopt;
    }
    return outcome;
}

bool fillLeaving(const QString& folder, qint64 freeBytes) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const QByteArray block(4096, 'x');
    bool ok = true;
    for (;;) {
        struct statvfs status {};
        if (::fstatvfs(fd, &status) != 0) {
            ok = false;
            break;
        }
        // Asked anew each round, so the file system's own count decides and not the bytes written
        // so far.
        const qint64 free = qint64(status.f_bavail) * qint64(status.f_frsize);
        if (free <= freeBytes) {
            // Less free space than wanted, at the start or after a write, cannot be given back, so
            // only an exact match succeeds.
            ok = free == freeBytes;
            break;
        }
        // The last block is cut to what is still above the target.
        const qint64 chunk = std::min<qint64>(block.size(), free - freeBytes);
        if (::write(fd, block.constData(), std::size_t(chunk)) != chunk) {
            // Running out of space is the goal when nothing is to stay free, and an error
            // otherwise.
            ok = freeBytes == 0 && errno == ENOSPC;
            break;
        }
    }
    ::close(fd);
    return ok;
}

} // namespace testsupport
