/*
 * Splits CSV bytes into cells with libcsv and hands each cell to a CsvCellSink as soon as it is
 * complete. The pieces go through read() in order, and finish() must follow the last, or a final
 * row without a line end never reaches the sink. The first failure is kept and returned by later
 * calls. CsvRows uses the same path with a sink that packs the cells into one buffer.
 */
#include "records/CsvRows.h"

#include <csv.h>

namespace userdb {

namespace {

// Spaces belong to the value: a spreadsheet writes " 様" as it is, and libcsv would otherwise
// trim them from unquoted cells.
int noSpace(unsigned char) {
    return 0;
}

} // namespace

// libcsv calls back plain functions with a void pointer; here it points to this struct, which
// leads back to the reader and its sink.
struct CsvCellReader::Parser {
    csv_parser csv{};
    bool ready = false;
    CsvCellReader* reader = nullptr;

    static void endCell(void* cell, std::size_t size, void* self) {
        static_cast<Parser*>(self)->reader->m_sink.cell(
            QByteArrayView(static_cast<const char*>(cell), qsizetype(size)));
    }
    static void endRow(int, void* self) {
        CsvCellReader* reader = static_cast<Parser*>(self)->reader;
        ++reader->m_rowsEnded;
        reader->m_sink.rowEnd();
    }
};

CsvCellReader::CsvCellReader(CsvCellSink& sink) : m_parser(std::make_unique<Parser>()), m_sink(sink) {
    m_parser->reader = this;
    m_parser->ready = csv_init(&m_parser->csv, CSV_STRICT | CSV_STRICT_FINI) == 0;
    if (m_parser->ready) {
        // Has to come after csv_init(), which resets the space function.
        csv_set_space_func(&m_parser->csv, noSpace);
    } else {
        m_failure = platform::Result<>::failure(QStringLiteral("CSV を読む準備ができませんでした。"));
    }
}

CsvCellReader::~CsvCellReader() {
    if (m_parser->ready) {
        csv_free(&m_parser->csv);
    }
}

platform::Result<> CsvCellReader::failed(int error) {
    // Rows count from 1: after 3 ended rows the fault is in row 4.
    const int row = m_rowsEnded + 1;
    if (error == CSV_EPARSE) {
        m_failure = platform::Result<>::failure(
            QStringLiteral("%1 行目の「\"」の使い方が CSV の決まりに合いません"
                           "（値の中の「\"」は「\"\"」と二つ重ね、値全体を「\"」で囲みます）。")
                .arg(row));
    } else {
        m_failure = platform::Result<>::failure(QStringLiteral("%1 行目を読めません（%2）。")
                                                    .arg(row)
                                                    .arg(QString::fromUtf8(csv_strerror(error))));
    }
    return *m_failure;
}

platform::Result<> CsvCellReader::read(QByteArrayView piece) {
    if (m_failure) {
        return *m_failure;
    }
    const std::size_t parsed = csv_parse(&m_parser->csv, piece.data(), std::size_t(piece.size()),
                                         Parser::endCell, Parser::endRow, m_parser.get());
    // On an error libcsv stops early and returns less than the piece's size. Cells before that
    // point have already gone to the sink, so a failure can leave it partly filled.
    if (parsed != std::size_t(piece.size()) || csv_error(&m_parser->csv) != CSV_SUCCESS) {
        return failed(csv_error(&m_parser->csv));
    }
    return {};
}

platform::Result<> CsvCellReader::finish() {
    if (m_failure) {
        return *m_failure;
    }
    if (csv_fini(&m_parser->csv, Parser::endCell, Parser::endRow, m_parser.get()) != 0 ||
        csv_error(&m_parser->csv) != CSV_SUCCESS) {
        return failed(csv_error(&m_parser->csv));
    }
    return {};
}

platform::Result<> readCsvCells(QByteArrayView bytes, CsvCellSink& sink) {
    CsvCellReader reader(sink);
    if (platform::Result<> read = reader.read(bytes); !read) {
        return read;
    }
    return reader.finish();
}

class CsvRowsBuilder final : public CsvCellSink {
public:
    CsvRows rows;

    void cell(QByteArrayView bytes) override {
        rows.m_bytes.append(bytes);
        rows.m_cellEnds.push_back(rows.m_bytes.size());
    }
    // The end of one row is the start of the next, so m_rowStarts holds one entry more than there
    // are rows. The rows "ab,c" and "d" give the bytes "abcd", cell ends 2, 3, 4 and row starts 0,
    // 2, 3.
    void rowEnd() override { rows.m_rowStarts.push_back(rows.m_cellEnds.size()); }
};

QByteArrayView CsvRows::cell(int row, int column) const {
    const std::size_t first = m_rowStarts[std::size_t(row)];
    // A short row reads as if filled up with empty cells; `row` itself is not checked and must be
    // in range.
    if (column >= cellCount(row)) {
        return {};
    }
    const std::size_t at = first + std::size_t(column);
    const qsizetype start = at == 0 ? 0 : m_cellEnds[at - 1];
    return QByteArrayView(m_bytes).sliced(start, m_cellEnds[at] - start);
}

platform::Result<CsvRows> CsvRows::parse(QByteArrayView bytes) {
    CsvRowsBuilder builder;
    // Unquoting and dropping separators only shrink the text, so the buffer never has to grow.
    builder.rows.m_bytes.reserve(bytes.size());
    if (platform::Result<> read = readCsvCells(bytes, builder); !read) {
        return platform::Result<CsvRows>::failure(read);
    }
    return std::move(builder.rows);
}

} // namespace userdb
