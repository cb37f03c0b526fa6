#include "PathLimits.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace platform {

// Without the long-path opt-in a name holds at most 255 UTF-16 units and a path MAX_PATH with its
// final NUL.
Result<> checkPathFits(const QString& path) {
    const QFileInfo info(path);
    if (info.fileName().size() > 255 || info.absoluteFilePath().size() >= MAX_PATH) {
        return Result<>::failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                              qt_error_string(ERROR_FILENAME_EXCED_RANGE)));
    }
    return {};
}

} // namespace platform
