#include "records/CsvImport.h"

#include "records/CsvRows.h"
#include "records/SearchFold.h"

#include "ShiftJis.h"

#include <QStringDecoder>

#include <algorithm>
#include <set>
#include <utility>

namespace userdb {

namespace {

using ImportResult = platform::Result<CsvImport>;

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

// Cells to text in the file's encoding; a cell that is not valid text gives nothing.
class CellDecoder {
public:
    explicit CellDecoder(CsvEncoding encoding) : m_encoding(encoding) {}
    std::optional<QString> decode(QByteArrayView cell) const {
        if (m_encoding == CsvEncoding::Utf8WithBom) {
            return QString::fromUtf8(cell); // the whole file was checked
        }
        if (std::all_of(cell.begin(), cell.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) {
            return QString::fromLatin1(cell);
        }
        QString text;
        if (!platform::ShiftJis::decode(cell, text)) {
            return std::nullopt;
        }
        return text;
    }

private:
    CsvEncoding m_encoding;
};

QString place(int row, int column, const QString& header) {
    return header.isEmpty()
               ? QStringLiteral("%1 行目 %2 列").arg(row + 1).arg(spreadsheetColumn(column))
               : QStringLiteral("%1 行目 %2 列「%3」").arg(row + 1).arg(spreadsheetColumn(column), header);
}

// What keeps a value out of the data file, but for characters code page 932 lacks.
std::optional<QString> unsavable(QStringView value) {
    if (value.contains(u'"')) {
        return QStringLiteral("「\"」はデータファイルに書けません");
    }
    if (value.contains(u'\r') || value.contains(u'\n')) {
        return QStringLiteral("改行はデータファイルに書けません（値は一行です）");
    }
    return std::nullopt;
}

std::optional<char32_t> unmappable(QStringView value) {
    const auto encoded = platform::ShiftJis::encode(value);
    return encoded.ok() ? std::nullopt : std::optional<char32_t>(encoded.unmappable->codePoint);
}

QString shiftJisReason(char32_t c) {
    return platform::ShiftJis::describe(c) + QStringLiteral(" はデータファイル（シフトJIS）に書けません");
}

// A column the header row names. Only named columns are kept, so that a header of many empty
// cells costs nothing.
struct NamedColumn {
    int index = 0;
    QString caption; // trimmed: spaces around a caption do not count
    int target = -1; // a field (0 to 10), a flag (kScreenFieldCount + k) or nowhere (-1)
    bool used = false;
};

// The file read row by row as its cells come: the header row names the columns, every later row
// becomes a record or a problem. Only the records and the problems are kept.
class CsvReader final : public CsvCellSink {
public:
    CsvReader(CsvEncoding encoding, const FlagCaptions& captions)
        : m_decoder(encoding), m_captions(captions) {
        m_result.encoding = encoding;
    }

    void cell(QByteArrayView bytes) override {
        if (m_row == 0) {
            headerCell(bytes);
        } else {
            valueCell(bytes);
        }
        ++m_column;
    }
    void rowEnd() override {
        if (m_row == 0) {
            mapColumns();
        } else {
            endRecord();
        }
        ++m_row;
        m_column = 0;
        m_next = 0;
    }

    platform::Result<CsvImport> finish(int room);

private:
    void problem(int row, int column, const QString& header, const QString& what) {
        m_problems.push_back({qint64(row) * (qint64(1) << 32) + column,
                              place(row, column, header) + QStringLiteral(": ") + what});
    }
    QString notText() const {
        return m_result.encoding == CsvEncoding::ShiftJis
                   ? QStringLiteral("UTF-8 でもシフトJIS でもないバイトがあります")
                   : QStringLiteral("UTF-8 でないバイトがあります");
    }
    const NamedColumn* namedColumn(int column) const;

    void headerCell(QByteArrayView bytes);
    void mapColumns();
    void takeCaptions();
    void valueCell(QByteArrayView bytes);
    void flagValue(const NamedColumn& column, const QString& value);
    void endRecord();
    void checkShiftJis();
    void listIgnoredColumns();

    CellDecoder m_decoder;
    const FlagCaptions& m_captions;
    CsvImport m_result;
    std::vector<CsvProblem> m_problems;

    std::vector<NamedColumn> m_columns; // in the order of the file
    int m_headerCells = 0;
    bool m_anyField = false;
    bool m_headerReadable = true; // every caption could be decoded
    std::set<int> m_unnamedUsed;  // columns without a caption that hold a value

    int m_row = 0;
    int m_column = 0;
    std::size_t m_next = 0; // the first of m_columns at or after m_column
    Record m_record;
    QString m_flags = clearedFlagString();
    bool m_empty = true;
    std::vector<int> m_rowOf; // the file's row of each record
};

const NamedColumn* CsvReader::namedColumn(int column) const {
    const auto found = std::lower_bound(m_columns.begin(), m_columns.end(), column,
                                        [](const NamedColumn& c, int index) { return c.index < index; });
    return found != m_columns.end() && found->index == column ? &*found : nullptr;
}

void CsvReader::headerCell(QByteArrayView bytes) {
    ++m_headerCells;
    std::optional<QString> caption = m_decoder.decode(bytes);
    if (!caption) {
        problem(0, m_column, QString(), notText());
        return;
    }
    *caption = caption->trimmed();
    if (!caption->isEmpty()) {
        m_columns.push_back({m_column, std::move(*caption)});
    }
}

// Where each named column goes: to the field or flag of its caption, the first of that name not
// yet taken.
void CsvReader::mapColumns() {
    std::vector<QString> names; // folded, for field 0 to 10 and then flag 0 to 53
    for (int i = 0; i < kScreenFieldCount; ++i) {
        names.push_back(searchFolded(fieldCaption(i)));
    }
    m_headerReadable = m_problems.empty();
    const bool noCaptions =
        std::all_of(m_captions.begin(), m_captions.end(), [](const QString& c) { return c.isEmpty(); });
    bool exportLayout = m_headerCells >= kCsvColumnCount;
    for (int i = 0; exportLayout && i < kScreenFieldCount; ++i) {
        const NamedColumn* column = namedColumn(i);
        exportLayout = column && searchFolded(column->caption) == names[std::size_t(i)];
    }
    const bool takesCaptions = noCaptions && exportLayout;
    for (int k = 0; k < kFlagCount; ++k) {
        const QString& caption = m_captions[std::size_t(k)];
        const NamedColumn* column = namedColumn(kScreenFieldCount + k);
        names.push_back(searchFolded(takesCaptions       ? (column ? column->caption : QString())
                                     : caption.isEmpty() ? csvFlagColumnName(k)
                                                         : caption));
    }
    std::vector<bool> taken(names.size(), false);
    for (NamedColumn& column : m_columns) {
        const QString name = searchFolded(column.caption);
        for (std::size_t t = 0; !name.isEmpty() && t < names.size(); ++t) {
            if (!taken[t] && names[t] == name) {
                column.target = int(t);
                taken[t] = true;
                break;
            }
        }
        m_anyField = m_anyField || (column.target >= 0 && column.target < kScreenFieldCount);
    }
    if (takesCaptions) {
        takeCaptions();
    }
}

// A database that has named no flag takes the captions of a file that Rostera wrote.
void CsvReader::takeCaptions() {
    FlagCaptions taken;
    for (int k = 0; k < kFlagCount; ++k) {
        const int index = kScreenFieldCount + k;
        const NamedColumn* column = namedColumn(index);
        const QString caption = column ? column->caption : QString();
        if (searchFolded(caption) != searchFolded(csvFlagColumnName(k))) {
            taken[std::size_t(k)] = caption;
        }
        if (const auto what = unsavable(caption)) {
            problem(0, index, QString(), *what);
        }
    }
    m_result.captions = taken;
}

void CsvReader::valueCell(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    m_empty = false;
    while (m_next < m_columns.size() && m_columns[m_next].index < m_column) {
        ++m_next;
    }
    NamedColumn* column =
        m_next < m_columns.size() && m_columns[m_next].index == m_column ? &m_columns[m_next] : nullptr;
    const int target = column ? column->target : -1;
    if (target >= kScreenFieldCount && bytes.size() == 1 && (bytes[0] == '0' || bytes[0] == '1')) {
        m_flags[target - kScreenFieldCount] = QLatin1Char(bytes[0]); // most cells of a file
        column->used = true;
        return;
    }
    const QString name = column ? column->caption : QString();
    std::optional<QString> value = m_decoder.decode(bytes);
    if (!value) {
        problem(m_row, m_column, name, notText());
        return;
    }
    if (m_column >= m_headerCells) {
        problem(m_row, m_column, name, QStringLiteral("見出しのない列に値があります"));
        return;
    }
    if (!column) {
        m_unnamedUsed.insert(m_column);
        return;
    }
    column->used = true;
    if (target < 0) {
        return;
    }
    if (target >= kScreenFieldCount) {
        flagValue(*column, *value);
        return;
    }
    if (const auto what = unsavable(*value)) {
        problem(m_row, m_column, name, *what);
    }
    m_record[std::size_t(target)] = std::move(*value);
}

void CsvReader::flagValue(const NamedColumn& column, const QString& value) {
    const QString flag = searchFolded(value.trimmed()); // "１" typed in full width is 1
    if (flag == u"1") {
        m_flags[column.target - kScreenFieldCount] = u'1';
    } else if (!flag.isEmpty() && flag != u"0") {
        problem(m_row, m_column, column.caption, QStringLiteral("フラグは 0 か 1 です（「%1」）").arg(value));
    }
}

void CsvReader::endRecord() {
    if (m_empty) {
        ++m_result.emptyRowsSkipped;
    } else {
        m_record[Field::Flags] = std::exchange(m_flags, clearedFlagString());
        m_result.records.push_back(std::exchange(m_record, Record{}));
        m_rowOf.push_back(m_row);
    }
    m_empty = true;
}

// Characters code page 932 lacks: one conversion of everything, then a closer look where it fails.
void CsvReader::checkShiftJis() {
    QString all;
    for (const Record& record : m_result.records) {
        for (int f = 0; f < kScreenFieldCount; ++f) {
            all += record[std::size_t(f)];
        }
    }
    if (m_result.captions) {
        for (const QString& caption : *m_result.captions) {
            all += caption;
        }
    }
    if (!unmappable(all)) {
        return;
    }
    for (int k = 0; m_result.captions && k < kFlagCount; ++k) {
        if (const auto c = unmappable((*m_result.captions)[std::size_t(k)])) {
            problem(0, kScreenFieldCount + k, QString(), shiftJisReason(*c));
        }
    }
    std::vector<const NamedColumn*> columnOf(kScreenFieldCount, nullptr);
    for (const NamedColumn& column : m_columns) {
        if (column.target >= 0 && column.target < kScreenFieldCount) {
            columnOf[std::size_t(column.target)] = &column;
        }
    }
    for (std::size_t r = 0; r < m_result.records.size(); ++r) {
        for (int f = 0; f < kScreenFieldCount; ++f) {
            if (const auto c = unmappable(m_result.records[r][std::size_t(f)])) {
                const NamedColumn& column = *columnOf[std::size_t(f)];
                problem(m_rowOf[r], column.index, column.caption, shiftJisReason(*c));
            }
        }
    }
}

// Columns of other captions, and those without one that held a value, in the order of the file.
void CsvReader::listIgnoredColumns() {
    auto unnamed = m_unnamedUsed.begin();
    const auto listUnnamedBefore = [&](int index) {
        for (; unnamed != m_unnamedUsed.end() && *unnamed < index; ++unnamed) {
            m_result.ignoredColumns.append(
                QStringLiteral("%1 列（見出しなし）").arg(spreadsheetColumn(*unnamed)));
        }
    };
    for (const NamedColumn& column : m_columns) {
        listUnnamedBefore(column.index);
        if (column.target < 0) {
            m_result.ignoredColumns.append(
                QStringLiteral("%1 列「%2」").arg(spreadsheetColumn(column.index), column.caption));
        }
    }
    listUnnamedBefore(m_headerCells);
}

platform::Result<CsvImport> CsvReader::finish(int room) {
    if (m_row == 0) {
        return ImportResult::failure(QStringLiteral("ファイルが空です。"));
    }
    if (!m_anyField && m_headerReadable) {
        QStringList fields;
        for (int i = 0; i < kScreenFieldCount; ++i) {
            fields.append(fieldCaption(i));
        }
        return ImportResult::failure(
            QStringLiteral("1 行目に項目の見出しがありません。1 行目には、列ごとに項目名（%1）か"
                           "フラグの見出しを書いてください。")
                .arg(fields.join(u'、')));
    }
    if (m_result.encoding != CsvEncoding::ShiftJis) {
        checkShiftJis();
    }
    if (!m_problems.empty()) {
        return ImportResult::failure(
            QStringLiteral("次の値を直してから、もう一度読み込んでください。何も読み込んでいません。\r") +
            listProblems(std::move(m_problems)));
    }
    if (int(m_result.records.size()) > room) {
        return ImportResult::failure(
            QStringLiteral(
                "このファイルの %1 件を加えると、レコードが %2 件を超えます（加えられるのはあと %3 件です）。"
                "何も読み込んでいません。")
                .arg(m_result.records.size())
                .arg(kRecordCapacity)
                .arg(room));
    }
    listIgnoredColumns();
    return std::move(m_result);
}

} // namespace

platform::Result<CsvImport> importCsv(QByteArrayView bytes, const FlagCaptions& captions, int room) {
    CsvEncoding encoding = CsvEncoding::Utf8WithBom;
    if (bytes.startsWith(kUtf8Bom)) {
        bytes = bytes.sliced(kUtf8Bom.size());
    } else if (!isUtf8(bytes)) {
        encoding = CsvEncoding::ShiftJis;
    }
    CsvReader reader(encoding, captions);
    if (const platform::Result<> read = readCsvCells(bytes, reader); !read) {
        return ImportResult::failure(read);
    }
    return reader.finish(room);
}

} // namespace userdb
