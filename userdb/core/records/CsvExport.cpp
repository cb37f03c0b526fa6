/*
 * Builds the whole CSV text in one string, header row first and then the records in table order,
 * and encodes it at the end. Text cells pass through appendCell(), which marks and then quotes
 * them, while the flags are appended directly as digits. Only when encoding to code page 932 fails
 * is the table gone through again, to find which captions and fields caused it.
 */
#include "records/CsvExport.h"

#include "ShiftJis.h"

namespace userdb {

namespace {

bool needsQuotes(QStringView value) {
    if (value.isEmpty()) {
        return false;
    }
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\x3000'; };
    if (blank(value.front()) || blank(value.back())) {
        return true; // kept whole by readers that trim unquoted cells
    }
    for (const QChar c : value) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
            return true;
        }
    }
    return false;
}

// The mark goes on before the need for quotes is decided, so it ends up inside them: =1,2 is
// written as "'=1,2". A quote within the value is doubled, so a"b is written as "a""b".
void appendCell(QString& line, const QString& cell) {
    const QString value = markedAsText(cell);
    if (!needsQuotes(value)) {
        line += value;
        return;
    }
    line += u'"';
    for (const QChar c : value) {
        if (c == u'"') {
            line += u'"';
        }
        line += c;
    }
    line += u'"';
}

void appendRow(QString& text, const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            text += u',';
        }
        appendCell(text, cells[i]);
    }
    text += QLatin1String("\r\n");
}

void appendRecord(QString& text, const RecordTable& table, int row) {
    // Each field can end in a comma because the flags still follow; the last flag gets CR in its
    // place, which the LF at the end completes.
    for (int f = 0; f < kScreenFieldCount; ++f) {
        appendCell(text, table.field(row, f));
        text += u',';
    }
    QString flags = table.field(row, Field::Flags);
    normalizeFlagString(flags);
    for (int k = 0; k < kFlagCount; ++k) {
        text += flagIsSet(flags, k) ? u'1' : u'0';
        text += k + 1 < kFlagCount ? u',' : u'\r';
    }
    text += u'\n';
}

std::optional<char32_t> unmappable(QStringView value) {
    const auto encoded = platform::ShiftJis::encode(value);
    if (encoded.ok()) {
        return std::nullopt;
    }
    return encoded.unmappable->codePoint;
}

// Every value that code page 932 cannot hold. Rows are tried whole first: a converter for each
// value of a full table would take long.
std::vector<CsvProblem> shiftJisProblems(const RecordTable& table, const FlagCaptions& captions) {
    std::vector<CsvProblem> problems;
    const auto place = [](const QString& where, char32_t c) {
        return QStringLiteral("%1: %2").arg(where, platform::ShiftJis::describe(c));
    };
    for (int k = 0; k < kFlagCount; ++k) {
        if (const auto c = unmappable(captions[std::size_t(k)])) {
            problems.push_back({k, place(QStringLiteral("フラグ見出し %1 番").arg(k + 1), *c)});
        }
    }
    for (int row = 0; row < table.recordCount(); ++row) {
        QString line;
        // The row is tried as it would be written. Marks, quotes, commas and flag digits are all
        // ASCII, so a failure comes from one of the fields tried singly below.
        appendRecord(line, table, row);
        if (!unmappable(line)) {
            continue;
        }
        for (int f = 0; f < kScreenFieldCount; ++f) {
            if (const auto c = unmappable(table.field(row, f))) {
                // Captions take the orders 0 to 53, which lists them before the record values.
                // Counting from 0, field 3 of row 2 gets 54 + 2 * 11 + 3 = 79.
                problems.push_back(
                    {kFlagCount + row * kScreenFieldCount + f,
                     place(QStringLiteral("%1 件目の「%2」").arg(row + 1).arg(fieldCaption(f)), *c)});
            }
        }
    }
    return problems;
}

} // namespace

platform::Result<QByteArray> exportCsv(const RecordTable& table, const FlagCaptions& captions,
                                       CsvEncoding encoding) {
    QString text;
    text.reserve(qsizetype(table.recordCount() + 1) * 256);
    appendRow(text, csvHeader(captions));
    for (int row = 0; row < table.recordCount(); ++row) {
        appendRecord(text, table, row);
    }
    if (encoding == CsvEncoding::Utf8WithBom) {
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
    platform::ShiftJis::Encoded encoded = platform::ShiftJis::encode(text);
    if (!encoded.ok()) {
        return platform::Result<QByteArray>::failure(
            QStringLiteral("次の値にはシフトJISにない文字があるため、書き出していません。"
                           "取り除くか、UTF-8 で書き出してください。\r") +
            listProblems(shiftJisProblems(table, captions)));
    }
    return std::move(encoded.bytes);
}

} // namespace userdb
