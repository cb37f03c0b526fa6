/*
 * Wraps two Win32 calls that take wide paths.
 */
#include "FileLinks.h"

#include <QDir>

#include <windows.h>

namespace platform {

namespace {

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

bool addHardLink(const QString& existing, const QString& link) {
    // The new name comes first, the reverse of POSIX link().
    return CreateHardLinkW(native(link).c_str(), native(existing).c_str(), nullptr);
}

bool renameReplacing(const QString& from, const QString& to) {
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails.
    return MoveFileExW(native(from).c_str(), native(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

} // namespace platform
