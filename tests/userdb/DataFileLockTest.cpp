#include "records/DataFileLock.h"

#include "ThisComputer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTemporaryDir>

#include "ReadOnlyFolder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using userdb::DataFileLock;

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString heldByMessage(const QString& dataFile, const QString& host, qint64 pid) {
    return QString::fromUtf8(
               "データファイル「%1」は、ほかの Rostera が使っています（コンピューター「%2」のプロセス "
               "%3）。\r"
               "同じファイルを二つの Rostera で開くと、一方の保存がもう一方の保存を消してしまいます。\r"
               "データファイルには手を付けずに終了します。")
        .arg(shown(dataFile), host)
        .arg(pid);
}

TEST(DataFileLock, ASecondHolderIsToldWhoHoldsTheFileUntilTheFirstLetsGo) {
    QTemporaryDir dir;
    const QString dataFile = dir.filePath("Rostera.DBF");
    EXPECT_EQ(DataFileLock::lockFilePath(dataFile), dir.filePath("Rostera.DBF.lock"));
    auto first = std::make_unique<DataFileLock>(dataFile);
    ASSERT_TRUE(first->take().ok());
    EXPECT_TRUE(first->held());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Rostera.DBF.lock")));

    DataFileLock second(dataFile);
    const platform::Result<> refused = second.take();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(),
              heldByMessage(dataFile, platform::thisComputerName(), QCoreApplication::applicationPid()));
    EXPECT_FALSE(second.held());
    EXPECT_FALSE(QFileInfo::exists(dataFile)) << "the data file is not touched";

    first.reset();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Rostera.DBF.lock"))) << "removed when its holder ends";
    EXPECT_TRUE(second.take().ok());
    EXPECT_TRUE(second.held());
}

// A Rostera that crashed (here: a child process that took the lock and ended without letting go)
// leaves its lock file; the next one takes it over without a question.
TEST(DataFileLock, TheLockOfAProcessThatNoLongerRunsIsTakenOver) {
#ifdef _WIN32
    GTEST_SKIP() << "the crashed Rostera is a fork()ed child, and Windows has no fork()";
#else
    QTemporaryDir dir;
    const QString dataFile = dir.filePath("Rostera.DBF");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* lock = new DataFileLock(dataFile); // never destroyed: the lock file stays
        ::_exit(lock->take().ok() && lock->held() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QLockFile left(DataFileLock::lockFilePath(dataFile));
    qint64 pid = 0;
    QString host, application;
    ASSERT_TRUE(left.getLockInfo(&pid, &host, &application));
    EXPECT_EQ(pid, child);

    DataFileLock next(dataFile);
    ASSERT_TRUE(next.take().ok());
    EXPECT_TRUE(next.held());
    ASSERT_TRUE(left.getLockInfo(&pid, &host, &application));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
#endif
}

// Whether a process on another computer (a shared folder) still runs cannot be told: the lock
// stands, and the message says which file to delete once that Rostera is gone.
TEST(DataFileLock, ALockFromAnotherComputerStandsAndTheMessageNamesTheLockFile) {
    QTemporaryDir dir;
    const QString dataFile = dir.filePath("Rostera.DBF");
    QFile lockFile(DataFileLock::lockFilePath(dataFile));
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.write("4242\nRostera\nkeiri-pc\n");
    lockFile.close();
    DataFileLock lock(dataFile);
    const platform::Result<> refused = lock.take();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(),
              heldByMessage(dataFile, "keiri-pc", 4242) +
                  QString::fromUtf8("\rその Rostera がもう動いていないときは、ロックファイル「%1」を"
                                    "削除してから起動してください。")
                      .arg(shown(DataFileLock::lockFilePath(dataFile))));
    EXPECT_TRUE(QFileInfo::exists(DataFileLock::lockFilePath(dataFile)));
}

// A lock file that names no one (a crash while it was being made) is no holder.
TEST(DataFileLock, AnEmptyLockFileIsTakenOver) {
    QTemporaryDir dir;
    const QString dataFile = dir.filePath("Rostera.DBF");
    QFile lockFile(DataFileLock::lockFilePath(dataFile));
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.close();
    DataFileLock lock(dataFile);
    ASSERT_TRUE(lock.take().ok());
    EXPECT_TRUE(lock.held());
}

// Two folders whose "Rostera.DBF" is a link to one file, and a folder that is a link to another:
// every way to the file meets one lock, beside the file itself.
TEST(DataFileLock, LinksToOneFileShareItsLock) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("shared") && QDir(dir.path()).mkpath("a") &&
                QDir(dir.path()).mkpath("b"));
    const QString target = dir.filePath("shared/Rostera.DBF");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(target, dir.filePath("a/Rostera.DBF")));
    ASSERT_TRUE(QFile::link("../shared/Rostera.DBF", dir.filePath("b/Rostera.DBF"))); // relative
    ASSERT_TRUE(QFile::link(dir.filePath("shared"), dir.filePath("folder-link")));
    const QString newFile = dir.filePath("shared/New.DBF"); // not there yet: the folder counts

    DataFileLock first(dir.filePath("a/Rostera.DBF"));
    ASSERT_TRUE(first.take().ok());
    ASSERT_TRUE(first.held());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("shared/Rostera.DBF.lock")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a/Rostera.DBF.lock")));
    for (const QString& other :
         {dir.filePath("b/Rostera.DBF"), dir.filePath("folder-link/Rostera.DBF"), target}) {
        SCOPED_TRACE(other.toStdString());
        DataFileLock second(other);
        const platform::Result<> refused = second.take();
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(),
                  heldByMessage(other, platform::thisComputerName(), QCoreApplication::applicationPid()));
    }
    DataFileLock fresh(dir.filePath("folder-link/New.DBF"));
    ASSERT_TRUE(fresh.take().ok());
    DataFileLock again(newFile);
    EXPECT_FALSE(again.take().ok());
#endif
}

// A read-only folder whose "Rostera.DBF" links to a file in a folder that can be written: the
// save goes there, so the lock does too.
TEST(DataFileLock, AReadOnlyFolderLinkingToAWritableFileIsLockedWhereTheFileIs) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
    QTemporaryDir writable;
    const QString target = writable.filePath("Rostera.DBF");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    testsupport::ReadOnlyFolder folder;
    ASSERT_TRUE(QFile::link(target, folder.filePath("Rostera.DBF")));
    if (!folder.lock()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    DataFileLock lock(folder.filePath("Rostera.DBF"));
    ASSERT_TRUE(lock.take().ok());
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(QFileInfo::exists(writable.filePath("Rostera.DBF.lock")));
    DataFileLock second(target);
    EXPECT_FALSE(second.take().ok());
    folder.unlock();
#endif
}

} // namespace

// Windows' computer names ignore case: a lock naming this computer in other letters is this
// computer's, so the message gives no advice to delete the lock of a Rostera that may still run.
TEST(DataFileLock, ALockOfThisComputerInOtherLettersGetsNoAdviceToDeleteIt) {
#ifndef _WIN32
    GTEST_SKIP() << "host names are compared as written on POSIX systems";
#else
    QTemporaryDir dir;
    const QString dataFile = dir.filePath("Rostera.DBF");
    const QString host = platform::thisComputerName().toLower();
    ASSERT_NE(host, platform::thisComputerName()) << "%COMPUTERNAME% is upper case";
    QFile lockFile(DataFileLock::lockFilePath(dataFile));
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    const qint64 pid = QCoreApplication::applicationPid();
    lockFile.write(QByteArray::number(pid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
                   host.toUtf8() + "\n");
    lockFile.close();
    DataFileLock lock(dataFile);
    const platform::Result<> refused = lock.take();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(), heldByMessage(dataFile, host, pid));
#endif
}
