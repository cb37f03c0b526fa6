#include "PathLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace platform {

namespace {

// replaceFile() writes the new file beside the old one as "<name>.XXXXXX" before it takes the old
// one's place: that name must fit as well.
constexpr qsizetype kTemporarySuffix = 7;

// The folder's own limit; where the system cannot tell (a folder not there yet), the usual one.
long limitOf(const QByteArray& folder, int name, long usual) {
    const long limit = ::pathconf(folder.constData(), name);
    return limit > 0 ? limit : usual;
}

} // namespace

Result<> checkPathFits(const QString& path) {
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    const QByteArray whole = QFile::encodeName(info.absoluteFilePath());
    // Both limits count bytes in the system's file-name encoding; PATH_MAX includes the final NUL.
    if (name.size() + kTemporarySuffix > limitOf(folder, _PC_NAME_MAX, NAME_MAX) ||
        whole.size() + kTemporarySuffix >= limitOf(folder, _PC_PATH_MAX, PATH_MAX)) {
        return Result<>::failure(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), qt_error_string(ENAMETOOLONG)));
    }
    return {};
}

} // namespace platform
