#pragma once

#include "Result.h"

#include <QString>

namespace platform {

// Whether the file system can take `path` as a file's name: its last part within the longest name
// and the whole within the longest path that the folder's file system allows, with room for the
// temporary name under which replaceFile() writes it. A failure names the
// path and the system's reason ("File name too long"). Checked before a set of files is written,
// so that a name that cannot be used stops the set before the first file is replaced.
Result<> checkPathFits(const QString& path);

} // namespace platform
