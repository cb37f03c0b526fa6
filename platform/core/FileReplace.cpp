#include "FileReplace.h"

#include <QDir>
#include <QSaveFile>

namespace platform {

Result<> replaceFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    auto failed = [&] {
        return Result<>::failure(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) {
        return failed();
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        const Result<> r = failed();
        file.cancelWriting();
        return r;
    }
    if (!file.commit()) {
        return failed();
    }
    return {};
}

} // namespace platform
