#include "records/DataFileLock.h"

#include "ThisComputer.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace userdb {

DataFileLock::DataFileLock(const QString& dataFilePath)
    : m_dataFilePath(dataFilePath), m_lock(lockFilePath(dataFilePath)) {
    // Never by age: a Rostera may hold its file for days. A lock is stale only when the process
    // named in it no longer runs on this host, which QLockFile checks by itself.
    m_lock.setStaleLockTime(0);
}

DataFileLock::~DataFileLock() {
    release();
}

QString DataFileLock::lockFilePath(const QString& dataFilePath) {
    return dataFilePath + QStringLiteral(".lock");
}

void DataFileLock::release() {
    if (m_lock.isLocked()) {
        m_lock.unlock();
    }
}

platform::Result<> DataFileLock::take() {
    // The holder may end between the attempt and reading who it is, or be writing its name just
    // then: try again. A lock file that names no one for longer was left half-made by a crash.
    for (int attempt = 0;; ++attempt) {
        if (m_lock.tryLock(0)) {
            return {};
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            return {};
        }
        qint64 pid = 0;
        QString host;
        QString application;
        if (!m_lock.getLockInfo(&pid, &host, &application)) {
            if (attempt == 3) {
                m_lock.removeStaleLockFile();
            } else if (attempt > 3) {
                return {}; // cannot be taken and names no one: as when no lock file can be made
            }
            QThread::msleep(100);
            continue;
        }
        const QString shownData = QDir::toNativeSeparators(QFileInfo(m_dataFilePath).absoluteFilePath());
        QString message =
            QStringLiteral("データファイル「%1」は、ほかの Rostera が使っています（コンピューター「%2」の"
                           "プロセス %3）。\r同じファイルを二つの Rostera で開くと、"
                           "一方の保存がもう一方の保存を消してしまいます。\r"
                           "データファイルには手を付けずに終了します。")
                .arg(shownData, host)
                .arg(pid);
        if (!platform::isThisComputer(host)) {
            // Whether a process on another computer still runs cannot be told from here.
            message +=
                QStringLiteral("\rその Rostera がもう動いていないときは、ロックファイル「%1」を削除して"
                               "から起動してください。")
                    .arg(
                        QDir::toNativeSeparators(QFileInfo(lockFilePath(m_dataFilePath)).absoluteFilePath()));
        }
        return platform::Result<>::failure(message);
    }
}

} // namespace userdb
