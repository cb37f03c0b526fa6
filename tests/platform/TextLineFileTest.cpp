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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(TextLineFile, EndsEveryLineWithCrLfAndKeepsValuesAsGiven) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("履歴.txt"));
    TextLineFile file(path);
    ASSERT_TRUE(file.open());
    file.writeLine(QString::fromUtf8("  あ ,\"x\"  "));
    file.writeLine(QString());
    file.writeLine(QString::fromUtf8("一\r\n二\r\n")); // a value with breaks of its own
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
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
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(TextLineFile, AnUnmappableCharacterLeavesTheOldFileAndNamesTheCharacter) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ReadMe.txt");
    ASSERT_TRUE(TextLineFile::writeWhole(path, QStringLiteral("old\r\n")));
    TextLineFile file(path);
    ASSERT_TRUE(file.open());
    file.writeLine(QStringLiteral("fine"));
    file.writeLine(QString::fromUtf8("na\u00efve"));
    file.writeLine(QStringLiteral("after"));
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(file.errorString().contains(QStringLiteral("U+00EF"))) << file.errorString().toStdString();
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
    EXPECT_FALSE(file.open());
    EXPECT_TRUE(file.errorString().contains("ReadMe.txt")) << file.errorString().toStdString();
    file.writeLine(QStringLiteral("x"));
    EXPECT_FALSE(file.commit());
    dir.unlock();
    EXPECT_EQ(readAll(dir.filePath("ReadMe.txt")), QByteArray("old"));
}

} // namespace
