#pragma once

#include "Result.h"

#include <QLockFile>
#include <QString>

namespace userdb {

// One Rostera per data file: a lock file beside it ("Rostera.DBF.lock") that says which host and
// process hold the file. Held from take() until the object goes.
class DataFileLock {
public:
    explicit DataFileLock(const QString& dataFilePath);
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    static QString lockFilePath(const QString& dataFilePath);

    // Fails only when another running Rostera holds the file; the message says which one. A lock
    // left by a Rostera that has ended without removing it (a crash) is taken over. When no lock
    // file can be made at all (a folder that cannot be written), nothing can be saved there
    // either, so two programs cannot overwrite each other's work: take() succeeds without the
    // lock and held() is false.
    platform::Result<> take();
    bool held() const { return m_lock.isLocked(); }
    void release();

private:
    QString m_dataFilePath;
    QLockFile m_lock;
};

} // namespace userdb
