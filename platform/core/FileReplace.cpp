#include "FileReplace.h"

#include "FileLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

// Not QSaveFile: in Qt 6.4 its commit() closes the device, whose flush writes the last buffered
// bytes (up to 16 KiB, so the whole of a small file) past QSaveFile's own error check; when that
// flush fails on a full disk, commit() still renames the cut or empty file over the old one and
// returns true. A write larger than the buffer that the system takes only in part returns the
// short count with no error set ("Unknown error"), and the error read after cancelWriting() is
// "Writing canceled by application". Nor does it report a failing fsync. Writing straight to the
// system's file checks each of these steps and keeps the system's own reason.

// What the file service does the same way on every system; the system's part is in
// FileReplacePosix.cpp and FileReplaceWindows.cpp.

namespace platform {

Result<> replaceFile(const QString& path, QByteArrayView bytes) {
    return FileReplacement(path).replaceWith(bytes);
}

FileReplacement::FileReplacement(QString path, NewFile newFile)
    : m_path(std::move(path)), m_newFile(newFile) {}

FileReplacement::~FileReplacement() {
    if (!m_committed) {
        cancel();
    }
}

Result<> FileReplacement::failed() const {
    return Result<>::failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_path), m_reason));
}

Result<> FileReplacement::replaceWith(QByteArrayView bytes) {
    if (Result<> r = open(); !r) {
        return r;
    }
    if (Result<> r = write(bytes); !r) {
        return r;
    }
    return commit();
}

void FileReplacement::keepOldFile() {
    if (m_keepAs.isEmpty() || !QFileInfo(m_target).isFile()) {
        return;
    }
    if (addHardLink(m_target, m_keepAs)) {
        return;
    }
    QFile old(m_target);
    if (!old.copy(m_keepAs)) {
        m_keepFailure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_keepAs), old.errorString());
    }
}

void FileReplacement::keepOldFileAs(QString path) {
    m_keepAs = std::move(path);
}

bool roomFor(FileReplacement& probe, qint64 bytes) {
    const bool room = probe.open() && probe.write(QByteArray(bytes, '\0'));
    probe.cancel();
    return room;
}

// The temporary name a user may meet beside the file after a crash: "Rostera.DBF.a1B2c3".
QString FileReplacement::temporaryName() const {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = m_temporaryPrefix.isEmpty() ? m_target + QLatin1Char('.') : m_temporaryPrefix;
    for (int i = 0; i < 6; ++i) {
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    }
    return name;
}

} // namespace platform
