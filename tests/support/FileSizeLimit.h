#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

struct ChildOutcome {
    bool exitedNormally = false; // false when the child crashed or was killed
    QString report;              // what `body` returned
    int exitStatus = -1;         // the child's exit status when it exited
};

// Runs `body` in a child process (fork) and brings back what it returned, through a pipe.
// `body` must not use GoogleTest assertions (they would be lost with the child).
ChildOutcome runInChild(const std::function<QString()>& body);

// Runs `body` in a child process (fork) whose files cannot grow past `limitBytes`: RLIMIT_FSIZE
// is set and SIGXFSZ ignored, so a write beyond the limit fails with EFBIG, exactly as a write
// to a full disk fails with ENOSPC, without root and without a special file system. Only regular
// files are limited; the report comes back through a pipe. `body` must not use GoogleTest
// assertions (they would be lost with the child): it returns what the parent should check.
ChildOutcome runWithFileSizeLimit(qint64 limitBytes, const std::function<QString()>& body);

// Joins and splits a list of texts for a report (the texts may hold line breaks of their own).
QString joinReport(const QStringList& parts);
QStringList splitReport(const QString& report);

} // namespace testsupport
