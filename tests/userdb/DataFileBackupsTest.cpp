// The backups a save keeps of the data file it replaces.
#include "records/DataFileBackups.h"
#include "records/DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace userdb;

namespace {

QByteArray fileOf(int records) {
    RecordTable table;
    for (int i = 0; i < records; ++i) {
        Record record;
        record[Field::UserId] = QStringLiteral("id%1").arg(i);
        record[Field::Flags] = clearedFlagString();
        table.appendRecord(record);
    }
    return DataFile::compose(table, {}).value();
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void setSaved(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

#ifndef _WIN32
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}
#endif

// Twelve saves: each keeps the file it replaces, under the time that file was saved, as a second
// name of the very file (nothing is copied); the ten newest stay, listed newest first.
TEST(DataFileBackups, EachSaveKeepsTheFileItReplacesAndTheTenNewestStay) {
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    QString note;
    ASSERT_TRUE(DataFileBackups::save(path, fileOf(0), note).ok());
    EXPECT_TRUE(note.isEmpty());
    EXPECT_TRUE(DataFileBackups::list(path).empty()) << "nothing was replaced";

    const QDateTime base(QDate(2026, 12, 20), QTime(9, 0, 0));
    for (int i = 1; i <= 12; ++i) {
        setSaved(path, base.addSecs(60 * i));
#ifndef _WIN32
        const ino_t old = inodeOf(path);
#endif
        ASSERT_TRUE(DataFileBackups::save(path, fileOf(i), note).ok());
        EXPECT_TRUE(note.isEmpty()) << note.toStdString();
#ifndef _WIN32
        EXPECT_EQ(inodeOf(DataFileBackups::list(path).front().path), old) << "a second name, not a copy";
#endif
    }
    EXPECT_EQ(readAll(path), fileOf(12));
    const std::vector<DataFileBackups::Backup> backups = DataFileBackups::list(path);
    ASSERT_EQ(backups.size(), std::size_t(DataFileBackups::kKept));
    for (std::size_t k = 0; k < backups.size(); ++k) {
        const int before = 12 - int(k); // the save that replaced it
        SCOPED_TRACE(before);
        EXPECT_EQ(backups[k].saved, base.addSecs(60 * before));
        EXPECT_EQ(backups[k].records, before - 1);
        EXPECT_EQ(readAll(backups[k].path), fileOf(before - 1));
        EXPECT_EQ(QFileInfo(backups[k].path).fileName(),
                  base.addSecs(60 * before).toString(QStringLiteral("'Rostera-'yyyyMMdd-HHmmss'.DBF'")));
    }
    EXPECT_EQ(QFileInfo(backups[0].path).absolutePath(), QDir(dir.path()).filePath("Rostera.DBF.backups"));
}

// Two files saved in the same second, and a file of the user's own in the folder.
TEST(DataFileBackups, BackupsOfOneSecondAreKeptApartAndOtherFilesStay) {
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    QString note;
    const QDateTime second(QDate(2026, 1, 2), QTime(3, 4, 5));
    ASSERT_TRUE(DataFileBackups::save(path, fileOf(1), note).ok());
    ASSERT_TRUE(QDir().mkpath(DataFileBackups::folder(path)));
    QFile own(QDir(DataFileBackups::folder(path)).filePath("memo.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    for (int i = 2; i <= 13; ++i) {
        setSaved(path, second);
        ASSERT_TRUE(DataFileBackups::save(path, fileOf(i), note).ok());
    }
    const std::vector<DataFileBackups::Backup> backups = DataFileBackups::list(path);
    ASSERT_EQ(backups.size(), std::size_t(DataFileBackups::kKept));
    EXPECT_EQ(backups[0].records, 12);
    EXPECT_EQ(QFileInfo(backups[0].path).fileName(), QStringLiteral("Rostera-20260102-030405-12.DBF"));
    EXPECT_EQ(backups[9].records, 3);
    EXPECT_TRUE(own.exists());
}

// A backup that cannot be made (a file stands where the folder would) does not stop the save,
// and the note says so; a damaged file in the folder is listed as unreadable.
TEST(DataFileBackups, ASaveGoesThroughWithoutABackupAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    QString note;
    ASSERT_TRUE(DataFileBackups::save(path, fileOf(1), note).ok());
    QFile inTheWay(DataFileBackups::folder(path));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    ASSERT_TRUE(DataFileBackups::save(path, fileOf(2), note).ok());
    EXPECT_EQ(note, QStringLiteral("バックアップのフォルダー「%1」を作れないため、前のデータファイルを"
                                   "バックアップに残せませんでした。データファイルは保存しました。")
                        .arg(QDir::toNativeSeparators(DataFileBackups::folder(path))));
    EXPECT_EQ(readAll(path), fileOf(2));

    ASSERT_TRUE(inTheWay.remove());
    ASSERT_TRUE(DataFileBackups::save(path, fileOf(3), note).ok());
    QFile cut(DataFileBackups::list(path).front().path);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    cut.close();
    EXPECT_EQ(DataFileBackups::list(path).front().records, -1);
}

} // namespace
