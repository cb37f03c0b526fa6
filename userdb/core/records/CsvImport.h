#pragma once

#include "records/CsvFormat.h"
#include "records/RecordTable.h"

#include "Result.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QStringList>

#include <optional>
#include <vector>

namespace userdb {

struct CsvImport {
    CsvEncoding encoding = CsvEncoding::Utf8WithBom; // as found: UTF-8 with or without the mark
    std::vector<Record> records;                     // flag strings of 54 "0" and "1"
    // The file's flag captions, when they are to be taken over (see importCsv()).
    std::optional<FlagCaptions> captions;
    QStringList ignoredColumns; // "E 列「会員種別」", for the summary: the first 20
    int moreIgnoredColumns = 0; // and how many more there are
    int emptyRowsSkipped = 0;
};

// Reads records from a CSV file as a spreadsheet program or exportCsv() writes it. The encoding
// is UTF-8 when the file starts with its byte order mark or is valid UTF-8, else code page 932.
// The first row names the columns: a field's caption or a flag's caption (`captions`, the
// database's own), "フラグN" for a flag whose caption is empty, all compared as the search
// compares texts; a caption named twice takes the next column of that name. Columns of other
// names are ignored and listed. Into a database that has named no flag, a file whose header
// starts with the eleven field captions in order brings its own flag captions: columns 12 to 65
// are the flags, as the export writes them. Missing columns leave fields empty and flags clear;
// rows with every cell empty are passed over.
//
// A cell that markedAsText() protected from spreadsheet programs loses its apostrophe.
//
// Refused, with every place named by row and column, before anything is kept: a value holding
// a double quotation mark, a line end or a character code page 932 cannot hold (the data file
// could not save it), a flag cell other than empty, "0" or "1", a value in a column without a
// caption (past the header's end, or under an empty cell of it), bytes that are not text in the
// file's encoding (in a file marked as UTF-8, bytes that are not UTF-8). Refused as well: a file
// whose first row names no field, and more records than `room`.
//
// The memory it takes is that of the records it keeps and a little more, whatever the number of
// cells the file has.
platform::Result<CsvImport> importCsv(QByteArrayView bytes, const FlagCaptions& captions, int room);
// The same, read from `file` in pieces from its current place; a file that is not UTF-8 is read
// twice, so it must allow seeking back. A failure to read names the system's reason.
platform::Result<CsvImport> importCsv(QIODevice& file, const FlagCaptions& captions, int room);

} // namespace userdb
