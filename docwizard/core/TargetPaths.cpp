/*
 * Makes the five output paths from a folder and the file number, and judges whether that number
 * can serve as a file name. targetPaths() does not apply this test itself, so callers ask
 * isPlainFileName() separately.
 */
#include "TargetPaths.h"

#include <QDir>

namespace docwizard {

std::array<QString, 5> targetFileNames(const QString& fileNumber) {
    return {QStringLiteral("ReadMe.txt"), QStringLiteral("使用方法.txt"), QStringLiteral("履歴.txt"),
            QStringLiteral("記入書式.txt"), fileNumber + QStringLiteral(".htm")};
}

TargetPaths targetPaths(const QString& folder, const QString& fileNumber) {
    // Qt takes "/" as a separator on every system, so a folder ending in it gets no second one.
    const bool endsInSeparator = folder.endsWith(QDir::separator()) || folder.endsWith(u'/');
    // On Windows "C:\" stays as it is, while "C:\Docs" becomes "C:\Docs\".
    const QString prefix = endsInSeparator ? folder : folder + QDir::separator();
    TargetPaths paths = targetFileNames(fileNumber);
    for (QString& path : paths) {
        path.prepend(prefix);
    }
    return paths;
}

bool isPlainFileName(const QString& fileNumber) {
    if (fileNumber == u"." || fileNumber == u"..") {
        return false;
    }
    for (const QChar c : fileNumber) {
        const char16_t u = c.unicode();
        // Control characters are those below 0x20 and the range 0x7F to 0x9F; Japanese text
        // passes.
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
