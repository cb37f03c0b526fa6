/*
 * Checks how the command line's operands become the data file's path, and how the program
 * describes itself. The path tests hand an operand list to dataFilePath and inspect the result: a
 * path on success, a message for the user on failure. Folders and files are made in a temporary
 * directory, so the checks run against a real file system.
 */
#include "RosteraProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace userdb;

namespace {

// Starts with a newline because the tests append it straight to the error sentence.
QString hint() {
    return QStringLiteral("\n「Rostera --help」で使い方を表示します。\n");
}

} // namespace

TEST(RosteraProgramTest, WithoutAFolderTheDataFileIsInTheCurrentFolder) {
    const auto path = dataFilePath({});
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(path.value(), QStringLiteral("Rostera.DBF"));
}

TEST(RosteraProgramTest, TheDataFileIsInTheGivenFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("配布 物")));
    const QString folder = dir.filePath(QStringLiteral("配布 物"));
    // With or without a trailing slash, a single separator must precede the file name.
    for (const QString& given : {folder, folder + u'/'}) {
        SCOPED_TRACE(given.toStdString());
        const auto path = dataFilePath({given});
        ASSERT_TRUE(path.ok()) << path.message().toStdString();
        EXPECT_EQ(path.value(), folder + QStringLiteral("/Rostera.DBF"));
    }

    // A relative folder stays relative, so that messages name it as the user typed it.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const auto relative = dataFilePath({QStringLiteral("配布 物")});
    // Put back before the assertion below, which leaves the test when it fails and would strand
    // later tests in the temporary folder.
    QDir::setCurrent(current);
    ASSERT_TRUE(relative.ok());
    EXPECT_EQ(relative.value(), QStringLiteral("配布 物/Rostera.DBF"));
}

TEST(RosteraProgramTest, AFolderThatIsNotThereOrAFileIsAMistake) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("ない"));
    const QString file = dir.filePath(QStringLiteral("Rostera.DBF"));
    // Opening for writing creates the file, so the path exists but is no folder.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    const auto absent = dataFilePath({missing});
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.message(),
              QStringLiteral("Rostera: フォルダ「") + missing + QStringLiteral("」がありません。") + hint());

    const auto notAFolder = dataFilePath({file});
    ASSERT_FALSE(notAFolder.ok());
    EXPECT_EQ(notAFolder.message(),
              QStringLiteral("Rostera: 「") + file + QStringLiteral("」はフォルダではありません。") + hint());
}

TEST(RosteraProgramTest, DescribesItselfAsTheDesktopEntryDoes) {
    const auto program = rosteraProgram();
    EXPECT_EQ(program.name, QStringLiteral("Rostera"));
    EXPECT_EQ(program.desktopId, QStringLiteral("com.vantoki.Rostera"));
    EXPECT_EQ(program.maxOperands, 1);
    EXPECT_TRUE(
        platform::helpText(program).startsWith(QStringLiteral("使い方: Rostera [オプション] [フォルダ]\n")));
}
