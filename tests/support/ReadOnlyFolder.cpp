/*
 * Makes a temporary folder refuse new files, and judges that by trying to create one, not by what
 * the locking calls return. lock() first takes away the write permission, turns to chattr only if
 * a file can still be created, and undoes both if that does not help either.
 */
#include "ReadOnlyFolder.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {
// The execute bit stays, as without it the files inside could not be reached.
const QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
const QFileDevice::Permissions kWritable = kReadOnly | QFileDevice::WriteOwner;

bool chattr(const QString& flag, const QString& path) {
    QProcess p;
    p.start(QStringLiteral("chattr"), {flag, path});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

ReadOnlyFolder::ReadOnlyFolder() = default;

ReadOnlyFolder::~ReadOnlyFolder() {
    // Runs before m_dir is destroyed, which could not delete its contents while locked.
    unlock();
}

void ReadOnlyFolder::addFile(const QString& name, const QByteArray& contents) {
    QFile f(m_dir.filePath(name));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(contents);
    }
}

bool ReadOnlyFolder::creatable() const {
    QFile probe(m_dir.filePath(QStringLiteral(".probe")));
    if (!probe.open(QIODevice::WriteOnly)) {
        return false;
    }
    probe.close();
    probe.remove();
    return true;
}

bool ReadOnlyFolder::lock() {
    QFile::setPermissions(m_dir.path(), kReadOnly);
    if (creatable()) {
        m_immutable = chattr(QStringLiteral("+i"), m_dir.path());
    }
    m_locked = !creatable();
    if (!m_locked) {
        unlock();
    }
    return m_locked;
}

void ReadOnlyFolder::unlock() {
    // The attribute goes first: permissions of an immutable folder cannot be changed.
    if (m_immutable) {
        chattr(QStringLiteral("-i"), m_dir.path());
        m_immutable = false;
    }
    QFile::setPermissions(m_dir.path(), kWritable);
    m_locked = false;
}

} // namespace testsupport
