/*
 * Asks QFileInfo, which follows symbolic links: a dangling one counts as missing.
 */
#include "FileQuery.h"

#include <QFileInfo>

namespace platform {

bool fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace platform
