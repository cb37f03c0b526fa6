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
    EXPECT_EQ(drives.notReadyReason(root), QString());
}

TEST(SystemDrives, ListsTheVisibleSubfoldersInNameOrder) {
    QTemporaryDir dir;
    for (const char* name : {"b", "A", "c/inner", ".hidden"}) {
        QDir(dir.path()).mkpath(QString::fromUtf8(name));
    }
    QFile file(dir.filePath("not-a-folder.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList names;
    QString error;
    ASSERT_TRUE(platform::SystemDrives().subfolders(dir.path(), &names, &error)) << error.toStdString();
    EXPECT_EQ(names, (QStringList{"A", "b", "c"}));
}

TEST(SystemDrives, AFolderThatIsNotThereFailsWithTheSystemsText) {
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone");
    QStringList names;
    QString error;
    EXPECT_FALSE(platform::SystemDrives().subfolders(gone, &names, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform::SystemDrives().notReadyReason(gone).isEmpty());
}

} // namespace
