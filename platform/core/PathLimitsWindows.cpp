#include "PathLimits.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace platform {

// Without the long-path opt-in a name holds at most 255 UTF-16 units and a path MAX_PATH with its
// final NUL; replaceFile()'s new file "<name>.XXXXXX" beside the old one must fit as well.
Result<> checkPathFits(const QString& path) {
    const QFileInfo info(path);
    if (info.fileName().size() + 7 > 255 || info.absoluteFilePath().size() + 7 >= MAX_PATH) {
        return Result<>::failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                              qt_error_string(ERROR_FILENAME_EXCED_RANGE)));
    }
    return {};
}

} // namespace platform
