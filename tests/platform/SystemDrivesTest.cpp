/*
 * Runs platform::SystemDrives against the machine's real file system, with temporary folders where
 * the content matters. The root found for the current folder is looked up in the drive list and
 * then handed to ready(). Failures must carry some text, but no exact wording is expected, since
 * that differs between systems.
 */
#include "Drives.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SystemDrives, TheCurrentFoldersDriveIsListedAndReady) {
    platform::SystemDrives drives;
    const QString root = drives.driveOf(QDir::currentPath());
    EXPECT_EQ(root, QStorageInfo(QDir::currentPath()).rootPath());
    bool listed = false;
    for (const platform::Drive& drive : drives.drives()) {
        listed = listed || drive.root == root;
        EXPECT_FALSE(drive.label.isEmpty());
    }
    EXPECT_TRUE(listed) << root.toStdString();
    const platform::Result<> ready = drives.ready(root);
    EXPECT_TRUE(ready.ok()) << ready.message().toStdString();
}

TEST(SystemDrives, ListsTheVisibleSubfoldersInNameOrder) {
    QTemporaryDir dir;
    // mkpath creates c as well as c/inner, so the expected list also shows that only the first
    // level is returned.
    for (const char* name : {"b", "A", "c/inner", ".hidden"}) {
        QDir(dir.path()).mkpath(QString::fromUtf8(name));
    }
    QFile file(dir.filePath("not-a-folder.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const platform::Result<QStringList> names = platform::SystemDrives().subfolders(dir.path());
    ASSERT_TRUE(names.ok()) << names.message().toStdString();
    EXPECT_EQ(names.value(), (QStringList{"A", "b", "c"}));
}

TEST(SystemDrives, AFolderThatIsNotThereFailsWithTheSystemsText) {
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone");
    const platform::Result<QStringList> names = platform::SystemDrives().subfolders(gone);
    ASSERT_FALSE(names.ok());
    EXPECT_FALSE(names.message().isEmpty());
    // The path lies on a working drive, so ready() must look at the path itself.
    const platform::Result<> ready = platform::SystemDrives().ready(gone);
    ASSERT_FALSE(ready.ok());
    EXPECT_FALSE(ready.message().isEmpty());
}

} // namespace
