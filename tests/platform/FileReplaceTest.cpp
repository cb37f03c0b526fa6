/*
 * Checks that saving over a file yields either the complete new bytes or the untouched old file,
 * with the system's reason when it fails. Several tests run once for each way of making the new
 * file. Write failures are provoked in a child process under a file size limit; the child hands
 * back a text report, and the parent then inspects the folder. The steps run open, write, commit,
 * and without the commit the old file must stay. The last tests cover what may stand at the path
 * or around it: a folder, a link, a folder without write access.
 */
#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FileSizeLimit.h"
#include "ReadFile.h"
#include "ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace {

using testsupport::runWithFileSizeLimit;
constexpr auto Named = platform::FileReplacement::NewFile::Named;
// Both ways must behave alike except when the process dies before the commit, where only the named
// file remains.
constexpr platform::FileReplacement::NewFile kNewFiles[] = {
    platform::FileReplacement::NewFile::UnnamedWherePossible, Named};

// A failed ASSERT leaves only this helper; the calling test is marked failed but goes on. The file
// is closed on return, so its bytes can be read at once.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Hidden and system entries are listed too, so that a leftover new file cannot go unnoticed.
// Sorting by name puts "ReadMe.txt" before "ReadMe.txt.XXXXXX".
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Asks the system for its own wording of an errno value, so the expected messages hold no fixed
// text.
QString reason(int error) {
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

// The period of 23 does not divide a page, so a lost or repeated block shows: 4096 % 23 is 2, and
// byte 4096 is 'c', not 'a'.
QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char('a' + i % 23);
    }
    return bytes;
}

TEST(FileReplace, ReplacesTheFileWithExactlyTheBytesAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Rostera.DBF");
    writeAll(path, "old contents that are longer than the new ones");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions before = QFile::permissions(path);
    for (const auto newFile : kNewFiles) {
        // The explicit length of 7 keeps the NUL and the x after it, and the CR LF must come
        // through untranslated. The suffix makes the second pass write other bytes than the first,
        // so a save that did nothing would be noticed.
        const QByteArray bytes = QByteArray("new\r\n\0x", 7) + (newFile == Named ? "named" : "");
        const platform::Result<> r = platform::FileReplacement(path, newFile).replaceWith(bytes);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        EXPECT_EQ(testsupport::readFile(path), bytes);
        EXPECT_EQ(QFile::permissions(path), before);
        EXPECT_EQ(entries(dir.path()), QStringList{"Rostera.DBF"});
    }

    // No file exists at this path yet, and the contents are empty: an empty file must still be
    // created.
    ASSERT_TRUE(platform::replaceFile(dir.filePath("new.txt"), "").ok());
    EXPECT_EQ(testsupport::readFile(dir.filePath("new.txt")), QByteArray());
}

// A full disk, made with a file size limit: whether nothing, a page or most of the file fits,
// and whether the file fits the buffer of a buffered writer or not, the save fails with the
// system's reason and the old file stays byte for byte.
TEST(FileReplace, AWriteThatCannotGoOnLeavesTheOldFileAndNamesTheReason) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    struct Row {
        qsizetype size;
        qint64 limit;
    };
    // The rows 16384 over 16383 and 3145728 over 3145727 lack room for just the last byte, so the
    // failure may appear only when the final bytes are flushed.
    const Row rows[] = {{100, 0},     {8000, 4096},       {16384, 16383},
                        {3 << 20, 0}, {3 << 20, 1 << 20}, {3 << 20, (3 << 20) - 1}};
    for (const auto newFile : kNewFiles) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << row.size << " bytes, limit " << row.limit << (newFile == Named ? ", named" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath("ReadMe.txt");
            // Old contents in upper case and new ones in lower case, so any mixture of the two
            // would be seen.
            const QByteArray old = pattern(5000).toUpper();
            writeAll(path, old);
            const QByteArray bytes = pattern(row.size);
            // The lambda runs in the child, so the result can come back only as text.
            const testsupport::ChildOutcome outcome = runWithFileSizeLimit(row.limit, [&] {
                const platform::Result<> r = platform::FileReplacement(path, newFile).replaceWith(bytes);
                return r.ok() ? QStringLiteral("ok") : r.message();
            });
            ASSERT_TRUE(outcome.exitedNormally);
            // Writing past the limit gives EFBIG, where a disk that is really full would give
            // ENOSPC.
            EXPECT_EQ(outcome.report, QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason(EFBIG));
            EXPECT_EQ(testsupport::readFile(path), old);
            EXPECT_EQ(entries(dir.path()), QStringList{"ReadMe.txt"}) << "no new file left behind";
        }
    }
}

TEST(FileReplace, AFileThatJustFitsIsWritten) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    QTemporaryDir dir;
    const QString path = dir.filePath("ReadMe.txt");
    writeAll(path, "old");
    const QByteArray bytes = pattern(20000);
    // The limit equals the size, 20000 bytes, and is inclusive. This is the other side of the rows
    // above that miss by one byte.
    const testsupport::ChildOutcome outcome = runWithFileSizeLimit(bytes.size(), [&] {
        const platform::Result<> r = platform::replaceFile(path, bytes);
        return r.ok() ? QStringLiteral("ok") : r.message();
    });
    ASSERT_TRUE(outcome.exitedNormally);
    EXPECT_EQ(outcome.report, QStringLiteral("ok"));
    EXPECT_EQ(testsupport::readFile(path), bytes);
}

TEST(FileReplace, TheStepsReportTheFailureOnceItHappenedAndLeaveNothingBehind) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    QTemporaryDir dir;
    const QString path = dir.filePath("ReadMe.txt");
    writeAll(path, "old");
    // Opening needs no room, so it succeeds under a limit of 10; the 16 bytes written do not fit.
    // The commit must then repeat the first failure instead of renaming a partial file into place.
    const testsupport::ChildOutcome outcome = runWithFileSizeLimit(10, [&] {
        platform::FileReplacement file(path);
        QStringList report;
        report << (file.open().ok() ? "opened" : "not opened");
        const platform::Result<> written = file.write("0123456789abcdef");
        // reason() is the system's text alone, while the message puts the path before it.
        report << (written.ok() ? "written" : written.message()) << file.reason();
        const platform::Result<> committed = file.commit();
        report << (committed.ok() ? "committed" : committed.message());
        // Listed while the object is still alive, so the new file must be gone by the end of the
        // failed commit, not just after the destructor.
        report << entries(dir.path()).join(',');
        return testsupport::joinReport(report);
    });
    ASSERT_TRUE(outcome.exitedNormally);
    const QString failure = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason(EFBIG);
    EXPECT_EQ(testsupport::splitReport(outcome.report),
              (QStringList{"opened", failure, reason(EFBIG), failure, "ReadMe.txt"}));
    EXPECT_EQ(testsupport::readFile(path), "old");
}

// A save killed before its rename: the old file is whole. An unnamed new file vanishes with the
// process; a named one stays beside it as "ReadMe.txt.XXXXXX", holding what had been written.
TEST(FileReplace, ASaveKilledBeforeItsRenameLeavesTheOldFileWhole) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    for (const auto newFile : kNewFiles) {
        SCOPED_TRACE(newFile == Named ? "named" : "unnamed");
        QTemporaryDir dir;
        const QString path = dir.filePath("ReadMe.txt");
        writeAll(path, "old");
        const QByteArray bytes = pattern(100000);
        // 1 TiB is far above the 100000 bytes written, so the limit never acts; the helper serves
        // here only to provide a child process.
        const testsupport::ChildOutcome outcome = runWithFileSizeLimit(qint64(1) << 40, [&]() -> QString {
            auto* file = new platform::FileReplacement(path, newFile); // never destroyed
            if (file->open().ok() && file->write(bytes).ok()) {
                ::_exit(0); // as if killed: no destructor, no commit
            }
            return QStringLiteral("could not write");
        });
        ASSERT_TRUE(outcome.exitedNormally);
        // _exit comes before any report is returned. Had open or write failed, "could not write"
        // would stand here.
        EXPECT_EQ(outcome.report, QString());
        EXPECT_EQ(testsupport::readFile(path), "old");
        const QStringList files = entries(dir.path());
        if (newFile == Named) {
            ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
            EXPECT_EQ(files[0], "ReadMe.txt");
            EXPECT_TRUE(QRegularExpression("^ReadMe\\.txt\\.[A-Za-z0-9]{6}$").match(files[1]).hasMatch())
                << files[1].toStdString();
            // All 100000 bytes are in the file although commit never ran, so write() kept none of
            // them back in the process's memory.
            EXPECT_EQ(testsupport::readFile(dir.filePath(files[1])), bytes);
        } else {
            EXPECT_EQ(files, QStringList{"ReadMe.txt"});
        }
    }
}

TEST(FileReplace, AnUncommittedFileIsDiscarded) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ReadMe.txt");
    writeAll(path, "old");
    for (const auto newFile : kNewFiles) {
        {
            // The inner block destroys the object before the checks, and that destruction is what
            // must discard the new file.
            platform::FileReplacement file(path, newFile);
            ASSERT_TRUE(file.open().ok());
            ASSERT_TRUE(file.write("new").ok());
        }
        EXPECT_EQ(testsupport::readFile(path), "old");
        EXPECT_EQ(entries(dir.path()), QStringList{"ReadMe.txt"});
    }
}

TEST(FileReplace, AFolderInTheFilesPlaceIsNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder is refused with Windows' own reason there (WindowsFileReplace)";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("ReadMe.txt"));
    const platform::Result<> r = platform::replaceFile(dir.filePath("ReadMe.txt"), "new");
    ASSERT_FALSE(r.ok());
    // The message has to give EISDIR, the plain reason, in the same form as a failed write.
    EXPECT_EQ(r.message(), QDir::toNativeSeparators(dir.filePath("ReadMe.txt")) + ": " + reason(EISDIR));
    EXPECT_TRUE(QFileInfo(dir.filePath("ReadMe.txt")).isDir());
    EXPECT_EQ(entries(dir.path()), QStringList{"ReadMe.txt"});
}

TEST(FileReplace, ALinkIsFollowedAndStays) {
#ifdef _WIN32
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, which the file system does not follow";
#endif
    QTemporaryDir dir;
    const QString target = dir.filePath("real.DBF");
    writeAll(target, "old");
    ASSERT_TRUE(QFile::link(target, dir.filePath("Rostera.DBF")));
    // A rename onto the link's own path would turn the link into a plain file and leave real.DBF
    // at "old". Both checks below are needed to rule that out.
    ASSERT_TRUE(platform::replaceFile(dir.filePath("Rostera.DBF"), "new").ok());
    EXPECT_TRUE(QFileInfo(dir.filePath("Rostera.DBF")).isSymLink());
    EXPECT_EQ(testsupport::readFile(target), "new");
}

TEST(FileReplace, AFolderThatCannotBeWrittenKeepsTheFile) {
    testsupport::ReadOnlyFolder dir;
    // The file has to be put in before the folder is locked.
    dir.addFile("ReadMe.txt", "old");
    if (!dir.lock()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    const platform::Result<> r = platform::replaceFile(dir.filePath("ReadMe.txt"), "new");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message().startsWith(QDir::toNativeSeparators(dir.filePath("ReadMe.txt")) + ": "))
        << r.message().toStdString();
    // Which error comes depends on how the folder is locked: missing write permission gives
    // EACCES, an immutable flag EPERM.
    EXPECT_TRUE(r.message().contains(reason(EACCES)) || r.message().contains(reason(EPERM)))
        << r.message().toStdString();
    dir.unlock();
    EXPECT_EQ(testsupport::readFile(dir.filePath("ReadMe.txt")), "old");
}

} // namespace
