#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// The file's bytes, or "<missing>" when it cannot be read: a comparison with what was expected
// then fails and shows why, also against an empty file.
QByteArray readFile(const QString& path);

} // namespace testsupport
