#pragma once

#include <QString>

namespace platform {

// Whether a file (not a folder) exists at `path`.
bool fileExists(const QString& path);

} // namespace platform
