#pragma once

#include "Result.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <vector>

namespace userdb {

// The backups of the data file. Before each save that replaces "Rostera.DBF", the file being
// replaced is kept in the folder "Rostera.DBF.backups" beside it (beside the file a link leads
// to), named after the time it was saved, in local time: "Rostera-20261220-183005.DBF" (with "-2"
// and so on for a second one of the same second). The ten newest stay; older ones are removed
// after each save. A backup is a second name of the old file (a hard link), made in the moment the
// new file takes its place, so it costs no time whatever the file's size; where the file system
// has no hard links it is a copy.
namespace DataFileBackups {

inline constexpr int kKept = 10;

QString folder(const QString& dataFilePath);

struct Backup {
    QString path;
    QDateTime saved;  // when that file was saved, from its name
    int records = -1; // -1: not a whole data file
};
// Newest first.
std::vector<Backup> list(const QString& dataFilePath);

// For a data file that cannot be read, where Rostera ends and its menu is out of reach: the newest
// backup that reads whole, its time and records, and how to put it in place; empty without one.
QString advice(const QString& dataFilePath);
// DataFile::write(), keeping the file it replaces as the newest backup. A backup that cannot be
// made does not stop the save: `note` then says so and why, for the user.
platform::Result<> save(const QString& dataFilePath, QByteArrayView bytes, QString& note);

} // namespace DataFileBackups
} // namespace userdb
