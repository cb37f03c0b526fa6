#include "FileSizeLimit.h"

namespace testsupport {

// Never reached: the tests that call it skip on Windows first (SKIP_WITHOUT_FILE_SIZE_LIMIT).
ChildOutcome runWithFileSizeLimit(qint64, const std::function<QString()>&) {
    return {false, QStringLiteral("no file size limit on Windows")};
}

ChildOutcome runInChild(const std::function<QString()>&) {
    return {false, QStringLiteral("no fork() on Windows")};
}

// Never reached either (SKIP_WITHOUT_FILE_SIZE_LIMIT).
void liftFileSizeLimit() {}
void limitFileSize(QProcess&, qint64) {}

} // namespace testsupport
