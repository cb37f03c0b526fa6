#pragma once

#include "ChildProcess.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

class QProcess;

namespace testsupport {

// Runs `body` in a child process (fork) whose files cannot grow past `limitBytes`: RLIMIT_FSIZE
// is set and SIGXFSZ ignored, so a write beyond the limit fails with EFBIG, exactly as a write
// to a full disk fails with ENOSPC, without root and without a special file system. Only regular
// files are limited (see runInChild()).
ChildOutcome runWithFileSizeLimit(qint64 limitBytes, const std::function<QString()>& body);

// Inside runWithFileSizeLimit()'s body: lifts the limit again, as a disk that has room once more,
// for a test of what the program does after a failed write.
void liftFileSizeLimit();

// Makes `process` run the program it starts under a file size limit of `limitBytes`, with SIGXFSZ
// as a shell's `ulimit -f` leaves it: a write past the limit ends a program that does not ignore it.
void limitFileSize(QProcess& process, qint64 limitBytes);

// Windows has neither RLIMIT_FSIZE nor fork(): there runWithFileSizeLimit runs nothing, and a test
// built on it skips, saying why, as its first statement. Its Windows counterpart makes the write
// fail in a way Windows has (a file held open without sharing, a read-only file).
#ifdef _WIN32
#define SKIP_WITHOUT_FILE_SIZE_LIMIT()                                                                       \
    GTEST_SKIP() << "Windows has no RLIMIT_FSIZE and no fork(): a failing write is staged otherwise there"
#else
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() static_cast<void>(0)
#endif

// Joins and splits a list of texts for a report (the texts may hold line breaks of their own),
// with the ASCII record separator, which is in no message.
inline QString joinReport(const QStringList& parts) {
    return parts.join(QChar(0x1E));
}
inline QStringList splitReport(const QString& report) {
    return report.isEmpty() ? QStringList() : report.split(QChar(0x1E));
}

} // namespace testsupport
