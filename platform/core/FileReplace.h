#pragma once

#include "Result.h"

#include <QByteArrayView>
#include <QString>

namespace platform {

// Replaces the file at `path` with exactly `bytes`, or leaves it as it was: the bytes go to a new
// file beside it, every write is checked, and only a complete new file takes the old one's place.
// A failure names the file and the system's reason.
Result<> replaceFile(const QString& path, QByteArrayView bytes);

} // namespace platform
