/*
 * Answers questions about drives and folders through QStorageInfo and QDir. Before ready() or
 * subfolders() answers, listable() opens the folder with std::filesystem, because QDir gives just
 * an empty list for a folder it cannot read, while the error code brings the system's reason. The
 * methods keep nothing between calls, so each call asks the system again.
 */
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

// Whether a folder can be listed; a failure has the system's text for it.
Result<> listable(const QString& folder) {
    // With an error_code the constructor reports a failure instead of throwing, and it already
    // opens the folder, so no entry has to be read.
    std::error_code ec;
    const std::filesystem::directory_iterator it(nativePath(folder), ec);
    if (ec) {
        return Result<>::failure(QString::fromLocal8Bit(ec.message()));
    }
    return {};
}

QString withVolumeName(const QString& shown, const QStorageInfo& info) {
    // The two-argument arg() fills both places in one pass, so a "%1" inside a volume name stays
    // as it is.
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
        // For the root "D:/" and a volume named DATA the shown text is "D: [DATA]".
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
    // Sorted by root, so the order of mounting does not show: "/" comes before "/home".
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

Result<> SystemDrives::ready(const QString& root) const {
    if (const Result<> listed = listable(root); !listed) {
        return listed;
    }
    // A folder that opens is not enough: its volume must be ready too.
    const QStorageInfo info(root);
    if (!info.isValid() || !info.isReady()) {
        return Result<>::failure(
            QString::fromLocal8Bit(std::make_error_code(std::errc::no_such_device).message()));
    }
    return {};
}

Result<QStringList> SystemDrives::subfolders(const QString& folder) const {
    if (const Result<> listed = listable(folder); !listed) {
        return Result<QStringList>::failure(listed);
    }
    // Hidden folders are left out, as QDir::Hidden is not asked for.
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
}

} // namespace platform
