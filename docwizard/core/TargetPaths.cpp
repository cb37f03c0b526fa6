#include "TargetPaths.h"

#include <QDir>

namespace docwizard {

TargetPaths targetPaths(const QString& folder, const QString& fileNumber) {
    // Qt takes "/" as a separator on every system, so a folder ending in it gets no second one.
    const bool endsInSeparator = folder.endsWith(QDir::separator()) || folder.endsWith(u'/');
    const QString prefix = endsInSeparator ? folder : folder + QDir::separator();
    return {
        prefix + QStringLiteral("ReadMe.txt"),        prefix + QStringLiteral("使用方法.txt"),
        prefix + QStringLiteral("履歴.txt"),          prefix + QStringLiteral("記入書式.txt"),
        prefix + fileNumber + QStringLiteral(".htm"),
    };
}

bool isPlainFileName(const QString& fileNumber) {
    if (fileNumber == u"." || fileNumber == u"..") {
        return false;
    }
    for (const QChar c : fileNumber) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            return false;
        }
        if (QStringView(u"/\\<>:\"|?*").contains(c)) {
            return false;
        }
    }
    return true;
}

} // namespace docwizard
