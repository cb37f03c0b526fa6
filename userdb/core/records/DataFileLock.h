#pragma once

#include "Result.h"

#include <QLockFile>
#include <QString>

namespace userdb {

// One Rostera per data file: a lock file ("Rostera.DBF.lock") that says which host and process
// hold the file. It stands beside the file the path resolves to, not beside the path as given,
// so that two folders whose "Rostera.DBF" is a link to one file (or folders that are links to one
// folder) share one lock. Held from take() until the object goes.
class DataFileLock {
public:
    explicit DataFileLock(const QString& dataFilePath);
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    // Beside the file that `dataFilePath` resolves to (through symbolic links, of the file and of
    // its folders), whether that file exists yet or not.
    static QString lockFilePath(const QString& dataFilePath);

    // Fails only when another running Rostera holds the file; the message says which one. A lock
    // left by a Rostera that has ended without removing it (a crash) is taken over. When no lock
    // file can be made at all (a folder that cannot be written, a full disk), take() succeeds
    // without the lock and held() is false: the program may still show the file.
    platform::Result<> take();
    // Before each save: the lock is held, or taken now. Fails when another Rostera took it
    // meanwhile (one started once the disk had room again), or when the lock file cannot be made
    // although its folder takes other files; the message says which and that nothing was saved.
    // Where its folder takes no file either (still full, read-only), it succeeds without the lock:
    // the save's new file, in the same folder, fails and names the system's reason.
    platform::Result<> takeForSaving();
    bool held() const { return m_lock.isLocked(); }
    void release();

private:
    enum class Attempt { Taken, HeldByAnother, CannotBeMade };
    Attempt attempt(qint64& pid, QString& host);
    QString heldByAnother(qint64 pid, const QString& host, const QString& consequence,
                          const QString& thenDo) const;
    bool folderTakesAFile() const;

    QString m_dataFilePath;
    QString m_lockFilePath;
    QLockFile m_lock;
};

} // namespace userdb
