#pragma once

#include "records/RecordTable.h"

#include "MessageBox.h"

#include <QString>

namespace userdb {

// What 「CSVから読み込む」 made of the table, for the window to show.
struct CsvMerge {
    int added = 0;              // records appended after the table's own; 0 leaves all as it was
    int firstAdded = 0;         // the row of the first of them
    bool replacedEmpty = false; // the one empty record of a new database gave way to them
    bool captionsTaken = false; // `captions` now holds the file's
    QString summary;            // what was read and what was left out, or why nothing was read
    platform::Icon icon = platform::Icon::Information;
};

// Reads the CSV file at `path` by importCsv() and adds its records after the table's, with the
// room the table has left. The one empty record of a new database gives way to them (a new
// database is one empty record); a database that has named no flag takes the captions of a file
// that Rostera wrote. A file that cannot be read or is refused changes nothing: the summary names
// the file and says why (the icon Critical when it cannot be read, Exclamation when refused).
CsvMerge mergeCsvFile(const QString& path, RecordTable& table, FlagCaptions& captions);

} // namespace userdb
