#pragma once

#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>
#include <vector>

namespace userdb {

// Where the cells of a CSV file go as they are read, one at a time: a reader that keeps only what
// it needs holds no more than that, whatever the number of cells.
class CsvCellSink {
public:
    virtual void cell(QByteArrayView bytes) = 0; // unquoted; valid only during the call
    virtual void rowEnd() = 0;

protected:
    ~CsvCellSink() = default;
};

// Reads a CSV file (RFC 4180) with libcsv, cell after cell into `sink`, from pieces of the file
// in their order (a cell may be cut between two pieces). The marks it looks for (quote, comma, CR,
// LF) are never part of a multi-byte character in UTF-8 or code page 932, so cells are split
// before they are decoded. Lines with no cell at all are passed over, as spreadsheet programs do
// not write them. A quote where RFC 4180 allows none, or a quoted cell the file does not close,
// names the row; after a failure every later call fails the same.
class CsvCellReader {
public:
    explicit CsvCellReader(CsvCellSink& sink);
    ~CsvCellReader();
    CsvCellReader(const CsvCellReader&) = delete;
    CsvCellReader& operator=(const CsvCellReader&) = delete;

    platform::Result<> read(QByteArrayView piece);
    platform::Result<> finish(); // the file's end: its last cell and row end here

private:
    platform::Result<> failed(int error);

    struct Parser;
    std::unique_ptr<Parser> m_parser;
    CsvCellSink& m_sink;
    int m_rowsEnded = 0;
    std::optional<platform::Result<>> m_failure;
};

// A whole file at once.
platform::Result<> readCsvCells(QByteArrayView bytes, CsvCellSink& sink);

// The rows of a CSV file, as readCsvCells() reads them, as the bytes of their cells in one buffer.
class CsvRows {
public:
    static platform::Result<CsvRows> parse(QByteArrayView bytes);

    int rowCount() const { return int(m_rowStarts.size()) - 1; }
    int cellCount(int row) const {
        return int(m_rowStarts[std::size_t(row) + 1] - m_rowStarts[std::size_t(row)]);
    }
    QByteArrayView cell(int row, int column) const;

private:
    friend class CsvRowsBuilder;
    QByteArray m_bytes;
    std::vector<qsizetype> m_cellEnds;       // end of every cell in m_bytes, row after row
    std::vector<std::size_t> m_rowStarts{0}; // index in m_cellEnds of each row's first cell
};

} // namespace userdb
