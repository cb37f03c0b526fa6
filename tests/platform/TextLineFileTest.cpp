/*
 * Takes platform::TextLineFile through open, writeLine and commit and compares the raw bytes on
 * disk, which are Shift_JIS. The tests look at no result from writeLine: a character that cannot
 * be encoded shows in commit's result, and the old file then stays as it was.
 */
#include "TextLineFile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include "ReadOnlyFolder.h"

#include <gtest/gtest.h>

using platform::TextLineFile;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives a marker, so that it cannot pass for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(TextLineFile, EndsEveryLineWithCrLfAndKeepsValuesAsGiven) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("履歴.txt"));
    TextLineFile file(path);
    ASSERT_TRUE(file.open().ok());
    file.writeLine(QString::fromUtf8("  あ ,\"x\"  "));
    file.writeLine(QString());
    file.writeLine(QString::fromUtf8("一\r\n二\r\n")); // a value with breaks of its own
    const platform::Result<> committed = file.commit();
    ASSERT_TRUE(committed.ok()) << committed.message().toStdString();
    // The null string gives a bare CR LF. The last value keeps its own final break and gets the
    // line's after it, so 93 F1 is followed by two.
    EXPECT_EQ(readAll(path), QByteArray("  \x82\xa0 ,\"x\"  \r\n\r\n\x88\xea\r\n\x93\xf1\r\n\r\n"));
}

TEST(TextLineFile, NothingWrittenIsAnEmptyFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ReadMe.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    TextLineFile file(path);
    ASSERT_TRUE(file.open().ok());
    ASSERT_TRUE(file.commit().ok());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(TextLineFile, AnUnmappableCharacterLeavesTheOldFileAndNamesTheCharacter) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ReadMe.txt");
    ASSERT_TRUE(TextLineFile::writeWhole(path, QStringLiteral("old\r\n")).ok());
    TextLineFile file(path);
    ASSERT_TRUE(file.open().ok());
    file.writeLine(QStringLiteral("fine"));
    // This character has no Shift_JIS code; the good lines before and after it must not reach the
    // file either.
    file.writeLine(QString::fromUtf8("na\u00efve"));
    file.writeLine(QStringLiteral("after"));
    const platform::Result<> committed = file.commit();
    ASSERT_FALSE(committed.ok());
    EXPECT_TRUE(committed.message().contains(QStringLiteral("U+00EF"))) << committed.message().toStdString();
    EXPECT_EQ(readAll(path), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ReadMe.txt"}) << "no temporary file left";
}

TEST(TextLineFile, AFolderThatCannotBeWrittenFailsWithTheSystemsMessage) {
    testsupport::ReadOnlyFolder dir;
    dir.addFile("ReadMe.txt", "old");
    if (!dir.lock()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    TextLineFile file(dir.filePath("ReadMe.txt"));
    const platform::Result<> opened = file.open();
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(opened.message().contains("ReadMe.txt")) << opened.message().toStdString();
    // Writing after a failed open is allowed, and commit then repeats open's message instead of
    // reporting a reason of its own.
    file.writeLine(QStringLiteral("x"));
    const platform::Result<> committed = file.commit();
    ASSERT_FALSE(committed.ok());
    EXPECT_EQ(committed.message(), opened.message());
    dir.unlock();
    EXPECT_EQ(readAll(dir.filePath("ReadMe.txt")), QByteArray("old"));
}

} // namespace
