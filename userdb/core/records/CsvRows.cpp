#include "records/CsvRows.h"

#include <csv.h>

namespace userdb {

namespace {

// Spaces belong to the value: a spreadsheet writes " 様" as it is, and libcsv would otherwise
// trim them from unquoted cells.
int noSpace(unsigned char) {
    return 0;
}

struct Counted {
    CsvCellSink& sink;
    int rowsEnded = 0;

    static void endCell(void* cell, std::size_t size, void* self) {
        static_cast<Counted*>(self)->sink.cell(
            QByteArrayView(static_cast<const char*>(cell), qsizetype(size)));
    }
    static void endRow(int, void* self) {
        auto* counted = static_cast<Counted*>(self);
        ++counted->rowsEnded;
        counted->sink.rowEnd();
    }
};

} // namespace

platform::Result<> readCsvCells(QByteArrayView bytes, CsvCellSink& sink) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        return platform::Result<>::failure(QStringLiteral("CSV を読む準備ができませんでした。"));
    }
    csv_set_space_func(&parser, noSpace);
    Counted counted{sink};
    const std::size_t parsed = csv_parse(&parser, bytes.data(), std::size_t(bytes.size()), Counted::endCell,
                                         Counted::endRow, &counted);
    const bool whole = parsed == std::size_t(bytes.size()) &&
                       csv_fini(&parser, Counted::endCell, Counted::endRow, &counted) == 0;
    const int error = csv_error(&parser);
    csv_free(&parser);
    if (whole && error == CSV_SUCCESS) {
        return {};
    }
    const int row = counted.rowsEnded + 1;
    if (error == CSV_EPARSE) {
        return platform::Result<>::failure(
            QStringLiteral("%1 行目の「\"」の使い方が CSV の決まりに合いません"
                           "（値の中の「\"」は「\"\"」と二つ重ね、値全体を「\"」で囲みます）。")
                .arg(row));
    }
    return platform::Result<>::failure(
        QStringLiteral("%1 行目を読めません（%2）。").arg(row).arg(QString::fromUtf8(csv_strerror(error))));
}

class CsvRowsBuilder final : public CsvCellSink {
public:
    CsvRows rows;

    void cell(QByteArrayView bytes) override {
        rows.m_bytes.append(bytes);
        rows.m_cellEnds.push_back(rows.m_bytes.size());
    }
    void rowEnd() override { rows.m_rowStarts.push_back(rows.m_cellEnds.size()); }
};

QByteArrayView CsvRows::cell(int row, int column) const {
    const std::size_t first = m_rowStarts[std::size_t(row)];
    if (column >= cellCount(row)) {
        return {};
    }
    const std::size_t at = first + std::size_t(column);
    const qsizetype start = at == 0 ? 0 : m_cellEnds[at - 1];
    return QByteArrayView(m_bytes).sliced(start, m_cellEnds[at] - start);
}

platform::Result<CsvRows> CsvRows::parse(QByteArrayView bytes) {
    CsvRowsBuilder builder;
    builder.rows.m_bytes.reserve(bytes.size());
    if (platform::Result<> read = readCsvCells(bytes, builder); !read) {
        return platform::Result<CsvRows>::failure(read);
    }
    return std::move(builder.rows);
}

} // namespace userdb
