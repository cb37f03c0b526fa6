#pragma once

#include <QString>

#include <optional>

namespace platform {

// What the settings store and the clean-up of leftovers ask the system beyond Qt (and beyond the
// links of FileLinks.h), one .cpp per system.

// What tells one version of a file from another: the file itself (device and node) and its size
// and time of change to the nanosecond (of the last write, in 100 ns, on Windows), which Qt gives
// to the millisecond only. Empty when the
// file is not there.
struct FileVersion {
    unsigned long long device = 0;
    unsigned long long node = 0;
    long long size = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};
std::optional<FileVersion> fileVersion(const QString& path);

// A write past the process's file size limit (`ulimit -f`) then fails with "File too large", which
// the file service reports and survives as it does a full disk, instead of ending the program
// with SIGXFSZ and the unsaved work with it. Nothing to do where no such signal exists.
void failWritesPastFileSizeLimit();

// Whether the process of this number has ended, on this computer; a process that runs under
// another user still runs.
bool processHasEnded(qint64 pid);

} // namespace platform
