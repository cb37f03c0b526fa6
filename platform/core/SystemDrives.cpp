#include "Drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

// The system's text for a folder that cannot be listed, or empty when it can.
QString listingError(const QString& folder) {
    std::error_code ec;
    const std::filesystem::directory_iterator it(nativePath(folder), ec);
    return ec ? QString::fromLocal8Bit(ec.message()) : QString();
}

QString withVolumeName(const QString& shown, const QStorageInfo& info) {
    return info.isReady() && !info.name().isEmpty() ? QStringLiteral("%1 [%2]").arg(shown, info.name())
                                                    : shown;
}

} // namespace

std::vector<Drive> SystemDrives::drives() const {
    std::vector<Drive> list;
#ifdef Q_OS_WIN
    // Every drive letter, ready or not, as the classic drive list shows them.
    for (const QFileInfo& letter : QDir::drives()) {
        const QString root = letter.absoluteFilePath();
        list.push_back({root, withVolumeName(root.left(2), QStorageInfo(root))});
    }
#else
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Bind-mounted single files (containers mount /etc/hosts that way) are no drives.
        if (!QFileInfo(volume.rootPath()).isDir()) {
            continue;
        }
        list.push_back({volume.rootPath(), withVolumeName(volume.rootPath(), volume)});
    }
    std::sort(list.begin(), list.end(), [](const Drive& a, const Drive& b) { return a.root < b.root; });
#endif
    return list;
}

QString SystemDrives::driveOf(const QString& folder) const {
    const QStorageInfo info(folder);
    if (info.isValid()) {
        return info.rootPath();
    }
    return QDir(QDir(folder).absolutePath()).rootPath();
}

QString SystemDrives::notReadyReason(const QString& root) const {
    const QString error = listingError(root);
    if (!error.isEmpty()) {
        return error;
    }
    const QStorageInfo info(root);
    if (!info.isValid() || !info.isReady()) {
        return QString::fromLocal8Bit(std::make_error_code(std::errc::no_such_device).message());
    }
    return QString();
}

bool SystemDrives::subfolders(const QString& folder, QStringList* names, QString* error) const {
    const QString problem = listingError(folder);
    if (!problem.isEmpty()) {
        if (error) {
            *error = problem;
        }
        return false;
    }
    *names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                    QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    return true;
}

} // namespace platform
