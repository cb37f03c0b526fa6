#pragma once

#include <QString>

namespace platform {

// A second name `link` for the existing file `existing` (a hard link), on the same volume; false
// where the file system has none or the name is taken.
bool addHardLink(const QString& existing, const QString& link);

// Renames `from` to `to`, replacing a file that has that name, in one step that reaches the disk
// before it returns where the system can tell (MOVEFILE_WRITE_THROUGH on Windows).
bool renameReplacing(const QString& from, const QString& to);

} // namespace platform
