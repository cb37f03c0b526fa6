/*
 * Reads the whole file at once, as raw bytes without line-end translation.
 */
#include "ReadFile.h"

#include <QFile>

namespace testsupport {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace testsupport
