#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// One entry of a drive list.
struct Drive {
    QString root;  // the volume's top folder, "/" separators: "C:/", "/", "/media/usb"
    QString label; // how the drive list shows it
};

// The machine's drives and folders as a drive list and a folder list see them. Failures come back
// with the system's own message text for them.
class Drives {
public:
    virtual ~Drives() = default;

    // Every drive in list order, including those that are not ready now.
    virtual std::vector<Drive> drives() const = 0;
    // The root of the drive that holds `folder`.
    virtual QString driveOf(const QString& folder) const = 0;
    // Whether the drive at `root` can be opened now; a failure says why not.
    virtual Result<> ready(const QString& root) const = 0;
    // The folders in `folder`, in display order (names only); a failure when the folder cannot be
    // read.
    virtual Result<QStringList> subfolders(const QString& folder) const = 0;
};

// Drive letters on Windows, the mounted volumes (QStorageInfo) elsewhere; folders through QDir,
// with the reason for a failure taken from the system.
class SystemDrives final : public Drives {
public:
    std::vector<Drive> drives() const override;
    QString driveOf(const QString& folder) const override;
    Result<> ready(const QString& root) const override;
    Result<QStringList> subfolders(const QString& folder) const override;
};

} // namespace platform
