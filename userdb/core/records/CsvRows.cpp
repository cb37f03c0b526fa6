#include "records/CsvRows.h"

#include <csv.h>

namespace userdb {

struct CsvRowsBuilder {
    CsvRows rows;

    static void endCell(void* cell, std::size_t size, void* self) {
        CsvRows& r = static_cast<CsvRowsBuilder*>(self)->rows;
        r.m_bytes.append(static_cast<const char*>(cell), qsizetype(size));
        r.m_cellEnds.push_back(r.m_bytes.size());
    }
    static void endRow(int, void* self) {
        CsvRows& r = static_cast<CsvRowsBuilder*>(self)->rows;
        r.m_rowStarts.push_back(r.m_cellEnds.size());
    }
};

namespace {

// Spaces belong to the value: a spreadsheet writes " 様" as it is, and libcsv would otherwise
// trim them from unquoted cells.
int noSpace(unsigned char) {
    return 0;
}

} // namespace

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
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        return platform::Result<CsvRows>::failure(QStringLiteral("CSV を読む準備ができませんでした。"));
    }
    csv_set_space_func(&parser, noSpace);
    CsvRowsBuilder builder;
    builder.rows.m_bytes.reserve(bytes.size());
    const std::size_t parsed = csv_parse(&parser, bytes.data(), std::size_t(bytes.size()),
                                         CsvRowsBuilder::endCell, CsvRowsBuilder::endRow, &builder);
    const bool whole = parsed == std::size_t(bytes.size()) &&
                       csv_fini(&parser, CsvRowsBuilder::endCell, CsvRowsBuilder::endRow, &builder) == 0;
    const int error = csv_error(&parser);
    csv_free(&parser);
    if (!whole || error != CSV_SUCCESS) {
        const int row = builder.rows.rowCount() + 1;
        if (error == CSV_EPARSE) {
            return platform::Result<CsvRows>::failure(
                QStringLiteral("%1 行目の「\"」の使い方が CSV の決まりに合いません"
                               "（値の中の「\"」は「\"\"」と二つ重ね、値全体を「\"」で囲みます）。")
                    .arg(row));
        }
        return platform::Result<CsvRows>::failure(QStringLiteral("%1 行目を読めません（%2）。")
                                                      .arg(row)
                                                      .arg(QString::fromUtf8(csv_strerror(error))));
    }
    return builder.rows;
}

} // namespace userdb
