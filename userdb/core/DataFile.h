#pragma once

#include "RecordTable.h"

#include <QByteArray>
#include <QString>

namespace userdb {

// "Rostera.DBF": the whole database as quoted items in code page 932, CR LF after every line:
// one line of 12 items per record, each item a space and the field's value; 54 lines of one item
// "F" and a flag caption; the line "EndData". The leading space keeps a record's first item from
// ever looking like a caption or the end line.
namespace DataFile {

QString fileName(); // "Rostera.DBF"

struct ReadResult {
    bool ok = true;
    bool found = false;   // the file was there
    int captionsRead = 0; // captions 0 to captionsRead - 1 came from the file
    QString error;        // when !ok: names the file and what is wrong with it
};

// Reads the file at `path` into `table`, which must be empty, and sets `captions` in the order
// met; captions the file has no line for keep their texts. A missing file or one of 0 bytes reads
// nothing. A file that cannot be read as a whole (it ends before "EndData", holds bytes that are
// not code page 932, more than 54 captions or more than 32767 records) changes nothing.
ReadResult read(const QString& path, RecordTable& table, FlagCaptions& captions);
// The same on the file's bytes; `path` only names the file in messages.
ReadResult parse(const QByteArray& bytes, const QString& path, RecordTable& table, FlagCaptions& captions);

struct WriteResult {
    bool ok = true;
    bool refused = false; // a value the format cannot carry: nothing was tried
    QString error;        // when !ok: the value that cannot be written, or the system's reason
};

// Checks every value first: one with a double quotation mark, or a character that code page 932
// cannot hold, is refused before anything is written. Then the file is replaced whole through
// platform::FileReplacement: a failing save leaves the previous file as it was and names the
// system's reason.
WriteResult write(const QString& path, const RecordTable& table, const FlagCaptions& captions);

} // namespace DataFile
} // namespace userdb
