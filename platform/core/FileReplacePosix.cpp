#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

} // namespace

bool FileReplacement::refused() const {
    return m_error == EACCES || m_error == EPERM || m_error == EROFS;
}

Result<> FileReplacement::fail(int error) {
    m_error = error;
    m_reason = systemReason(error);
    cancel();
    return failed();
}

void FileReplacement::cancel() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(encoded(m_temporary).constData());
        m_temporary.clear();
    }
}

Result<> FileReplacement::open() {
    if (!m_reason.isEmpty()) {
        return failed();
    }
    if (m_fd >= 0) {
        return {};
    }
    const QFileInfo link(m_path);
    m_target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();

    struct stat old {};
    const bool exists = ::stat(encoded(m_target).constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        return fail(EISDIR);
    }
    // A file the user made read-only is not replaced behind their back, though its folder would
    // allow it.
    if (exists && ::access(encoded(m_target).constData(), W_OK) != 0) {
        return fail(errno);
    }
    const mode_t mode = exists ? 0600 : 0666; // private until it is complete
#ifdef O_TMPFILE
    // Where the file system allows, the new file has no name until it is complete: a process
    // killed before then leaves nothing behind. Naming it later goes through /proc.
    if (m_newFile == NewFile::UnnamedWherePossible && ::access("/proc/self/fd", X_OK) == 0) {
        m_fd = ::open(encoded(QFileInfo(m_target).absolutePath()).constData(),
                      O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return fail(errno);
        }
    }
#endif
    while (m_fd < 0) {
        const QString name = temporaryName();
        m_fd = ::open(encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            m_temporary = name;
        } else if (errno != EEXIST) {
            return fail(errno);
        }
    }
    if (exists) {
        ::fchmod(m_fd, old.st_mode & 07777); // best effort: some file systems keep no modes
    }
    return {};
}

// Gives the unnamed new file its temporary name beside the target.
Result<> FileReplacement::name() {
    while (m_temporary.isEmpty()) {
        const QString name = temporaryName();
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(m_fd);
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, encoded(name).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = name;
        } else if (errno != EEXIST) {
            return fail(errno);
        }
    }
    return {};
}

Result<> FileReplacement::write(QByteArrayView bytes) {
    if (!m_reason.isEmpty()) {
        return failed();
    }
    if (m_fd < 0) {
        return fail(EBADF);
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A short count is no error: the next call either goes on or says why it cannot.
        const ssize_t n = ::write(m_fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        if (n == 0) {
            return fail(EIO);
        }
        done += n;
    }
    return {};
}

Result<> FileReplacement::commit() {
    if (!m_reason.isEmpty()) {
        return failed();
    }
    if (m_fd < 0) {
        return fail(EBADF);
    }
    // Some file systems report a full disk only here (delayed allocation, network folders).
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        return fail(errno);
    }
    if (Result<> named = name(); !named) {
        return named;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        return fail(errno);
    }
    keepOldFile();
    if (::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0) {
        return fail(errno);
    }
    m_temporary.clear();
    m_committed = true;
    // The rename itself reaches the disk with the folder. Its failure is not reported: the new file
    // is already in place and complete, and a failure would claim that the old one was kept.
    const int folder =
        ::open(encoded(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace platform
