#include "FileReplace.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

// Windows has no unnamed files: the new file is named "<name>.XXXXXX" from the start, opened
// without sharing so that nothing else writes to it meanwhile. It takes the old one's place
// through MoveFileExW with MOVEFILE_WRITE_THROUGH, which returns only once the move is on the disk
// (the folder sync of the POSIX version); a file that another program holds open without
// FILE_SHARE_DELETE cannot be replaced, and the old file then stays as it was.

namespace platform {

namespace {

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(qintptr file) {
    return reinterpret_cast<HANDLE>(file);
}

} // namespace

bool FileReplacement::refused() const {
    return m_error == ERROR_ACCESS_DENIED || m_error == ERROR_WRITE_PROTECT;
}

Result<> FileReplacement::fail(int error) {
    m_error = error;
    // FormatMessageW in the user's language, as Explorer reports the same failure.
    m_reason = qt_error_string(error);
    cancel();
    return failed();
}

void FileReplacement::cancel() {
    if (m_fd != -1) {
        CloseHandle(handleOf(m_fd));
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        DeleteFileW(native(m_temporary).c_str());
        m_temporary.clear();
    }
}

Result<> FileReplacement::open() {
    if (!m_reason.isEmpty()) {
        return failed();
    }
    if (m_fd != -1) {
        return {};
    }
    const QFileInfo link(m_path);
    m_target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();

    const DWORD old = GetFileAttributesW(native(m_target).c_str());
    const bool exists = old != INVALID_FILE_ATTRIBUTES;
    if (exists && (old & FILE_ATTRIBUTE_DIRECTORY)) {
        return fail(ERROR_ACCESS_DENIED); // what CreateFileW says of a folder opened for writing
    }
    // A file the user made read-only is not replaced behind their back (MoveFileExW would not
    // stop at it).
    if (exists && (old & FILE_ATTRIBUTE_READONLY)) {
        return fail(ERROR_ACCESS_DENIED);
    }
    // The old file's hidden and archive marks go to the new one, as the POSIX version keeps the
    // mode.
    const DWORD attributes = exists ? (old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE |
                                              FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED))
                                    : FILE_ATTRIBUTE_NORMAL;
    while (m_fd == -1) {
        const QString name = temporaryName();
        const HANDLE file = CreateFileW(native(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_fd = reinterpret_cast<qintptr>(file);
            m_temporary = name;
        } else if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS) {
            return fail(int(error));
        }
    }
    return {};
}

Result<> FileReplacement::write(QByteArrayView bytes) {
    if (!m_reason.isEmpty()) {
        return failed();
    }
    if (m_fd == -1) {
        return fail(ERROR_INVALID_HANDLE);
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const DWORD piece = DWORD(std::min<qsizetype>(bytes.size() - done, qsizetype(1) << 30));
        DWORD written = 0;
        if (!WriteFile(handleOf(m_fd), bytes.data() + done, piece, &written, nullptr)) {
            return fail(int(GetLastError()));
        }
        if (written == 0) {
            return fail(ERROR_WRITE_FAULT);
        }
        done += written;
    }
    return {};
}

Result<> FileReplacement::commit() {
    if (!m_reason.isEmpty()) {
        return failed();
    }
    if (m_fd == -1) {
        return fail(ERROR_INVALID_HANDLE);
    }
    // A full network folder or a removed disk may report itself only here.
    if (!FlushFileBuffers(handleOf(m_fd))) {
        return fail(int(GetLastError()));
    }
    const HANDLE file = handleOf(m_fd);
    m_fd = -1;
    if (!CloseHandle(file)) {
        return fail(int(GetLastError()));
    }
    keepOldFile();
    if (!MoveFileExW(native(m_temporary).c_str(), native(m_target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return fail(int(GetLastError()));
    }
    m_temporary.clear();
    m_committed = true;
    return {};
}

} // namespace platform
