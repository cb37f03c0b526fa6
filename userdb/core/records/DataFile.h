#pragma once

#include "Result.h"
#include "records/RecordTable.h"

#include <QByteArray>
#include <QString>

namespace userdb {

// "Rostera.DBF": the whole database as quoted items in code page 932, CR LF after every line:
// one line of 12 items per record, each item a space and the field's value; 54 lines of one item
// "F" and a flag caption; the line "EndData". The leading space keeps a record's first item from
// ever looking like a caption or the end line.
namespace DataFile {

QString fileName(); // "Rostera.DBF"
// The file a save of `path` replaces: a symbolic link followed to the file it leads to, as the
// file service follows it, and its folder named by its canonical path, so that every way to one
// file gives one name.
QString resolvedPath(const QString& path);

struct ReadInfo {
    bool found = false;   // the file was there
    int captionsRead = 0; // captions 0 to captionsRead - 1 came from the file
};

// Reads the file at `path` into `table`, which must be empty, and sets `captions` in the order
// met; captions the file has no line for keep their texts. A missing file or one of 0 bytes reads
// nothing. A file that cannot be read as a whole (it ends before "EndData", holds bytes that are
// not code page 932, more than 54 captions or more than 32767 records) changes nothing; the
// message names the file, what is wrong with it and the line where it is.
platform::Result<ReadInfo> read(const QString& path, RecordTable& table, FlagCaptions& captions);
// The same on the file's bytes; `path` only names the file in messages.
platform::Result<ReadInfo> parse(const QByteArray& bytes, const QString& path, RecordTable& table,
                                 FlagCaptions& captions);

// The file's bytes. A value with a double quotation mark, or with a character that code page 932
// cannot hold, is refused: the message names the value and the character. Rows unchanged since
// they were read are their bytes in the file read.
platform::Result<QByteArray> compose(const RecordTable& table, const FlagCaptions& captions);
// Replaces the file at `path` with `bytes` through platform::FileReplacement: a failing save
// leaves the previous file as it was, and the message names the file and the system's reason.
platform::Result<> write(const QString& path, QByteArrayView bytes);
// The same, the file it replaces also kept as `keepOldAs` (FileReplacement::keepOldFileAs());
// `keepFailure` gets why it was not, when the save went through without it.
platform::Result<> write(const QString& path, QByteArrayView bytes, const QString& keepOldAs,
                         QString& keepFailure);
// compose(), then write().
platform::Result<> write(const QString& path, const RecordTable& table, const FlagCaptions& captions);

// Whether the file at `path` holds `table` and `captions` as a save would write them, so that
// they can give way (to a backup) without losing anything: false after an edit not yet saved, a
// value the file cannot hold, or a file changed since by another program. An empty database (one
// empty record, no captions) is saved where there is no file or an empty one.
bool isSaved(const QString& path, const RecordTable& table, const FlagCaptions& captions);

} // namespace DataFile
} // namespace userdb
