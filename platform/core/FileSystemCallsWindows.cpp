/*
 * Opens a handle for each query, reads what it needs and closes it before returning, so that no
 * state outlives a call.
 */
#include "FileSystemCalls.h"

#include <QDir>

#include <windows.h>

namespace platform {

std::optional<FileVersion> fileVersion(const QString& path) {
    // Asking for attributes only and sharing everything lets this work on a file others have open;
    // backup semantics admit folders too.
    const HANDLE file =
        CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known) {
        return std::nullopt;
    }
    // The time of the last write, in 100 ns steps.
    const unsigned long long written =
        (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime;
    // 25000003 steps become 2 seconds and 5000003 * 100 = 500000300 nanoseconds; the seconds count
    // from 1601.
    return FileVersion{info.dwVolumeSerialNumber,
                       (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                       static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) |
                                              info.nFileSizeLow),
                       static_cast<long long>(written / 10000000),
                       static_cast<long long>(written % 10000000 * 100)};
}

void failWritesPastFileSizeLimit() {}

bool processHasEnded(qint64 pid) {
    if (pid <= 0) {
        return false;
    }
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    // A number that no process has gives ERROR_INVALID_PARAMETER; after other errors the process
    // counts as running.
    if (process == nullptr) {
        // Denied: it runs under another user.
        return GetLastError() == ERROR_INVALID_PARAMETER;
    }
    // An ended process can still be opened while someone holds a handle to it, so the wait, which
    // returns at once, decides.
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

} // namespace platform
