#include "records/DataFileLock.h"

#include "records/DataFile.h"

#include "ThisComputer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

namespace userdb {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

DataFileLock::DataFileLock(const QString& dataFilePath)
    : m_dataFilePath(dataFilePath), m_lockFilePath(lockFilePath(dataFilePath)), m_lock(m_lockFilePath) {
    // Never by age: a Rostera may hold its file for days. A lock is stale only when the process
    // named in it no longer runs on this host, which QLockFile checks by itself.
    m_lock.setStaleLockTime(0);
}

DataFileLock::~DataFileLock() {
    release();
}

QString DataFileLock::lockFilePath(const QString& dataFilePath) {
    return DataFile::resolvedPath(dataFilePath) + QStringLiteral(".lock");
}

void DataFileLock::release() {
    if (m_lock.isLocked()) {
        m_lock.unlock();
    }
}

DataFileLock::Attempt DataFileLock::attempt(qint64& pid, QString& host) {
    // The holder may end between the attempt and reading who it is, or be writing its name just
    // then: try again. A lock file that names no one for longer was left half-made by a crash.
    for (int attempt = 0;; ++attempt) {
        if (m_lock.tryLock(0)) {
            return Attempt::Taken;
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            return Attempt::CannotBeMade;
        }
        QString application;
        if (m_lock.getLockInfo(&pid, &host, &application)) {
            return Attempt::HeldByAnother;
        }
        if (attempt == 3) {
            m_lock.removeStaleLockFile();
        } else if (attempt > 3) {
            return Attempt::CannotBeMade; // cannot be taken and names no one
        }
        QThread::msleep(100);
    }
}

QString DataFileLock::heldByAnother(qint64 pid, const QString& host, const QString& consequence,
                                    const QString& thenDo) const {
    QString message =
        QStringLiteral("データファイル「%1」は、ほかの Rostera が使っています（コンピューター「%2」の"
                       "プロセス %3）。\r同じファイルを二つの Rostera で開くと、"
                       "一方の保存がもう一方の保存を消してしまいます。\r")
            .arg(shown(m_dataFilePath), host)
            .arg(pid) +
        consequence;
    if (!platform::isThisComputer(host)) {
        // Whether a process on another computer still runs cannot be told from here.
        message += QStringLiteral("\rその Rostera がもう動いていないときは、ロックファイル「%1」を削除して"
                                  "から%2ください。")
                       .arg(shown(m_lockFilePath), thenDo);
    }
    return message;
}

platform::Result<> DataFileLock::take() {
    qint64 pid = 0;
    QString host;
    if (attempt(pid, host) != Attempt::HeldByAnother) {
        return {}; // without a lock file, nothing can be saved before one is made (takeForSaving())
    }
    return platform::Result<>::failure(heldByAnother(
        pid, host, QStringLiteral("データファイルには手を付けずに終了します。"), QStringLiteral("起動して")));
}

platform::Result<> DataFileLock::takeForSaving() {
    if (held()) {
        return {};
    }
    qint64 pid = 0;
    QString host;
    switch (attempt(pid, host)) {
    case Attempt::Taken:
        return {};
    case Attempt::HeldByAnother:
        return platform::Result<>::failure(heldByAnother(
            pid, host, QStringLiteral("保存していません。レコードはこの Rostera の中に残っています。"),
            QStringLiteral("保存し直して")));
    case Attempt::CannotBeMade:
        break;
    }
    if (!folderTakesAFile()) {
        // The save's new file goes into the same folder and fails the same way, with the system's
        // reason; once there is room, the lock is taken before the save.
        return {};
    }
    return platform::Result<>::failure(
        QStringLiteral(
            "データファイル「%1」を保存していません。二つの Rostera が同じファイルに保存しないための"
            "ロックファイル「%2」を作れません。\rレコードはこの Rostera の中に残っています。"
            "ロックファイルと同じ名前のものがあれば取り除いてから、もう一度保存してください。")
            .arg(shown(m_dataFilePath), shown(m_lockFilePath)));
}

// Whether a file can be made and written beside the lock file, as the save's new file is.
bool DataFileLock::folderTakesAFile() const {
    QTemporaryFile probe(m_lockFilePath + QStringLiteral(".XXXXXX"));
    return probe.open() && probe.write("0\n") == 2 && probe.flush();
}

} // namespace userdb
