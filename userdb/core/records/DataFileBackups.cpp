/*
 * Keeps the files that saves replace, and finds a readable one again when the data file itself
 * cannot be read. save() takes the old file's time before anything is written, derives a backup
 * name from it, hands both files to DataFile::write(), and trims the folder only once that has
 * succeeded. No index is kept: the file names alone carry time and order, and backupsIn() reads
 * them for naming, listing and trimming alike.
 */
#include "records/DataFileBackups.h"

#include "records/DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace userdb::DataFileBackups {

namespace {

// Both writes the names and reads them back, so it has to agree with the digits in the pattern of
// backupsIn(). Backups on disk that no longer fit after a change are neither listed nor removed.
const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");

struct Named {
    QString path;
    QDateTime saved;
    int sequence = 1; // the "-2" of a second backup of the same second
};

std::vector<Named> backupsIn(const QString& folderPath) {
    static const QRegularExpression name(QStringLiteral("^Rostera-(\\d{8}-\\d{6})(?:-(\\d+))?\\.DBF$"));
    std::vector<Named> found;
    const QDir folder(folderPath);
    for (const QString& file : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch()) {
            continue; // the user's own files stay
        }
        // The pattern checks digits only: "20261399-000000" fits it but is no date, and such a
        // file is passed over too.
        const QDateTime saved = QDateTime::fromString(match.captured(1), kTimeFormat);
        if (saved.isValid()) {
            found.push_back(
                {folder.filePath(file), saved, match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
        }
    }
    // By number, not by name: as text, "-10" would sort below "-2". list() and the trimming in
    // save() both rely on the newest coming first.
    std::sort(found.begin(), found.end(), [](const Named& a, const Named& b) {
        return a.saved != b.saved ? a.saved > b.saved : a.sequence > b.sequence;
    });
    return found;
}

// After every backup of the same second, even one removed meanwhile as the oldest: a free name
// taken again would sort below the others and go first.
QString newName(const QString& folderPath, const QDateTime& saved) {
    // 0 means no backup of that second yet. A name without a suffix counts as 1, so the next is
    // "-2"; with 1 and 3 present the new one is "-4", not the free "-2".
    int sequence = 0;
    for (const Named& named : backupsIn(folderPath)) {
        if (named.saved == saved) {
            sequence = std::max(sequence, named.sequence);
        }
    }
    const QString stem = QStringLiteral("Rostera-") + saved.toString(kTimeFormat);
    const QString name = sequence == 0 ? stem + QStringLiteral(".DBF")
                                       : QStringLiteral("%1-%2.DBF").arg(stem).arg(sequence + 1);
    return QDir(folderPath).filePath(name);
}

// The records of a whole data file: its lines that begin with `" `, ahead of the 54 caption lines
// and "EndData". Counted without decoding, as the list shows ten of them at once.
int recordsIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray bytes = file.readAll();
    if (!bytes.endsWith("\"EndData\"\r\n")) {
        return -1;
    }
    // The first line has no line end before it and is counted apart: two records give one match
    // plus one for the start.
    return int(bytes.count("\r\n\" ")) + (bytes.startsWith("\" ") ? 1 : 0);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString folder(const QString& dataFilePath) {
    const QString file = DataFile::resolvedPath(dataFilePath);
    return file + QStringLiteral(".backups");
}

std::vector<Backup> list(const QString& dataFilePath) {
    std::vector<Backup> backups;
    for (const Named& named : backupsIn(folder(dataFilePath))) {
        backups.push_back({named.path, named.saved, recordsIn(named.path)});
    }
    return backups;
}

QString advice(const QString& dataFilePath) {
    for (const Backup& backup : list(dataFilePath)) {
        // 0 is a whole file without records and qualifies; only -1 is passed over.
        if (backup.records >= 0) {
            return QStringLiteral(
                       "読み込めるバックアップ「%1」（%2 に保存、%3 件）があります。使うには、Rostera を"
                       "終了したまま、このファイルをデータファイル「%4」に上書きでコピーしてください。")
                .arg(shown(backup.path), backup.saved.toString(QStringLiteral("yyyy年M月d日 H:mm:ss")))
                .arg(backup.records)
                .arg(shown(dataFilePath));
        }
    }
    return {};
}

platform::Result<> save(const QString& dataFilePath, QByteArrayView bytes, QString& note) {
    note.clear();
    const QFileInfo old(DataFile::resolvedPath(dataFilePath));
    const QString backups = folder(dataFilePath);
    QString keepAs;
    // Without an old file, or without the folder, keepAs stays empty and the write is still tried.
    if (old.isFile()) {
        if (QDir().mkpath(backups)) {
            const QDateTime saved = old.lastModified();
            keepAs = newName(backups, saved.addMSecs(-saved.time().msec())); // names count whole seconds
        } else {
            note = QStringLiteral("バックアップのフォルダー「%1」を作れないため、前のデータファイルを"
                                  "バックアップに残せませんでした。データファイルは保存しました。")
                       .arg(shown(backups));
        }
    }
    QString keepFailure;
    // A failed save leaves here, ahead of the trimming, so it costs no older backup.
    if (platform::Result<> saved = DataFile::write(dataFilePath, bytes, keepAs, keepFailure); !saved) {
        return saved;
    }
    if (!keepFailure.isEmpty()) {
        note = QStringLiteral(
                   "前のデータファイルをバックアップに残せませんでした（%1）。データファイルは保存しました。")
                   .arg(keepFailure);
    }
    // Read afresh so that the backup just made counts: with eleven, the one at index 10 goes. A
    // file that cannot be removed now comes up again after the next save.
    const std::vector<Named> kept = backupsIn(backups);
    for (std::size_t i = kKept; i < kept.size(); ++i) {
        QFile::remove(kept[i].path);
    }
    return {};
}

} // namespace userdb::DataFileBackups
