#pragma once

#include "ChildProcess.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

// Runs `body` in a child process (fork) whose files cannot grow past `limitBytes`: RLIMIT_FSIZE
// is set and SIGXFSZ ignored, so a write beyond the limit fails with EFBIG, exactly as a write
// to a full disk fails with ENOSPC, without root and without a special file system. Only regular
// files are limited (see runInChild()).
ChildOutcome runWithFileSizeLimit(qint64 limitBytes, const std::function<QString()>& body);

// Joins and splits a list of texts for a report (the texts may hold line breaks of their own).
QString joinReport(const QStringList& parts);
QStringList splitReport(const QString& report);

} // namespace testsupport
