/*
 * Wraps two POSIX calls, with paths in the file system's encoding.
 */
#include "FileLinks.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace platform {

bool addHardLink(const QString& existing, const QString& link) {
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
}

bool renameReplacing(const QString& from, const QString& to) {
    // Atomic within one file system; across two it fails rather than copying.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace platform
