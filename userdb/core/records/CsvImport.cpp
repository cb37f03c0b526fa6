#include "records/CsvImport.h"

#include "records/CsvRows.h"
#include "records/SearchFold.h"

#include "ShiftJis.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

namespace userdb {

namespace {

using ImportResult = platform::Result<CsvImport>;

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");
constexpr qint64 kPieceSize = 1 << 20; // what is read of a file at a time

// Well-formed UTF-8 as Qt's decoder accepts it: no overlong forms, no surrogates, nothing past
// U+10FFFF. Without making a string, and eight ASCII bytes at a time.
bool isUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        for (quint64 eight = 0; end - p >= 8; p += 8) {
            std::memcpy(&eight, p, 8);
            if (eight & 0x8080808080808080ULL) {
                break;
            }
        }
        if (p == end) {
            break;
        }
        const unsigned lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int following = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF; // U+D800 to U+DFFF are no characters
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - p <= following || p[1] < low || p[1] > high) {
            return false;
        }
        for (int i = 2; i <= following; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF) {
                return false;
            }
        }
        p += following + 1;
    }
    return true;
}

// Cells to text in the file's encoding, the mark of markedAsText() removed; a cell that is not
// valid text gives nothing.
class CellDecoder {
public:
    explicit CellDecoder(CsvEncoding encoding) : m_encoding(encoding) {}
    std::optional<QString> decode(QByteArrayView cell) const {
        std::optional<QString> text = decodeBytes(cell);
        if (text) {
            removeTextMark(*text);
        }
        return text;
    }

private:
    std::optional<QString> decodeBytes(QByteArrayView cell) const {
        if (m_encoding == CsvEncoding::Utf8WithBom) {
            return isUtf8(cell) ? std::optional<QString>(QString::fromUtf8(cell)) : std::nullopt;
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

// A column the header row names.
struct NamedColumn {
    int index = 0;
    QString caption; // trimmed: spaces around a caption do not count
    int target = -1; // a field (0 to 10), a flag (kScreenFieldCount + k) or nowhere (-1)
};

// The file read as its cells come: the header row names the columns, every later row becomes a
// record or problems. Kept are the records (no more than there is room for), the columns that
// lead somewhere and the first of those that do not, one bit per header cell, and the problems
// that will be shown: a file of millions of empty or unknown cells costs next to nothing.
class CsvReader final : public CsvCellSink {
public:
    // `guessed`: the file has no byte order mark, so the first cell that is not UTF-8 ends the
    // reading (notUtf8()) for another in code page 932.
    CsvReader(CsvEncoding encoding, bool guessed, const FlagCaptions& captions, int room)
        : m_decoder(encoding), m_guessed(guessed), m_captions(captions), m_room(room) {
        m_result.encoding = encoding;
    }

    void cell(QByteArrayView bytes) override {
        if (m_notUtf8) {
            return;
        }
        if (m_row == 0) {
            headerCell(bytes);
        } else {
            valueCell(bytes);
        }
        ++m_column;
    }
    void rowEnd() override {
        if (m_row == 0) {
            fixNames();
        } else {
            endRecord();
        }
        ++m_row;
        m_column = 0;
        m_next = 0;
    }

    bool notUtf8() const { return m_notUtf8; }
    platform::Result<CsvImport> finish();

private:
    void problem(int row, int column, const QString& header, const QString& what) {
        m_problems.add(qint64(row) * (qint64(1) << 32) + column,
                       [&] { return place(row, column, header) + QStringLiteral(": ") + what; });
    }
    std::optional<QString> decode(QByteArrayView bytes, const QString& header);

    void headerCell(QByteArrayView bytes);
    void nameColumn(QByteArrayView bytes);
    void fixNames();
    void takeCaptions();
    void mapColumn(NamedColumn column);
    void valueCell(QByteArrayView bytes);
    void flagValue(const NamedColumn& column, const QString& value);
    void endRecord();
    void checkShiftJis();

    CellDecoder m_decoder;
    const bool m_guessed;
    const FlagCaptions& m_captions;
    const int m_room;
    CsvImport m_result;
    CsvProblems m_problems;
    bool m_notUtf8 = false;

    // The header row.
    int m_headerCells = 0;
    std::vector<bool> m_named;          // whether each header cell holds a caption
    std::vector<NamedColumn> m_waiting; // the first 65, until the names they are compared with are fixed
    QHash<QString, std::deque<int>>
        m_untaken; // folded name to the fields and flags of that name not yet taken
    bool m_namesFixed = false;
    std::vector<NamedColumn> m_columns; // mapped, in the order of the file
    bool m_anyField = false;
    bool m_headerReadable = true; // every caption could be decoded

    // The rows after it.
    int m_row = 0;
    int m_column = 0;
    std::size_t m_next = 0; // the first of m_columns at or after m_column
    Record m_record;
    QString m_flags = clearedFlagString();
    bool m_empty = true;
    int m_recordCount = 0;    // kept or not
    std::vector<int> m_rowOf; // the file's row of each record kept
};

std::optional<QString> CsvReader::decode(QByteArrayView bytes, const QString& header) {
    std::optional<QString> text = m_decoder.decode(bytes);
    if (!text) {
        if (m_guessed) {
            m_notUtf8 = true;
        } else {
            m_headerReadable = m_headerReadable && m_row > 0;
            problem(m_row, m_column, header,
                    m_result.encoding == CsvEncoding::ShiftJis
                        ? QStringLiteral("UTF-8 でもシフトJIS でもないバイトがあります")
                        : QStringLiteral(
                              "UTF-8 でないバイトがあります（ファイルは UTF-8 の印で始まっています）"));
        }
    }
    return text;
}

void CsvReader::headerCell(QByteArrayView bytes) {
    ++m_headerCells;
    nameColumn(bytes);
    if (m_headerCells == kCsvColumnCount) {
        fixNames(); // the rest of the header is compared as it comes
    }
}

void CsvReader::nameColumn(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        m_named.push_back(false); // most cells of a header of commas
        return;
    }
    QString caption = decode(bytes, QString()).value_or(QString()).trimmed();
    m_named.push_back(!caption.isEmpty());
    if (caption.isEmpty()) {
        return;
    }
    NamedColumn column{m_column, std::move(caption)};
    if (m_namesFixed) {
        mapColumn(std::move(column));
    } else {
        m_waiting.push_back(std::move(column));
    }
}

// The names columns are compared with: the field captions, then the flag captions of the
// database, or those of a file that Rostera wrote into a database that has named no flag.
void CsvReader::fixNames() {
    if (m_namesFixed) {
        return;
    }
    m_namesFixed = true;
    const auto captionAt = [&](int index) -> const QString* {
        const auto found = std::find_if(m_waiting.begin(), m_waiting.end(),
                                        [&](const NamedColumn& c) { return c.index == index; });
        return found != m_waiting.end() ? &found->caption : nullptr;
    };
    std::vector<QString> names; // folded, for field 0 to 10 and then flag 0 to 53
    for (int i = 0; i < kScreenFieldCount; ++i) {
        names.push_back(searchFolded(fieldCaption(i)));
    }
    const bool noCaptions =
        std::all_of(m_captions.begin(), m_captions.end(), [](const QString& c) { return c.isEmpty(); });
    bool exportLayout = m_headerCells >= kCsvColumnCount;
    for (int i = 0; exportLayout && i < kScreenFieldCount; ++i) {
        const QString* caption = captionAt(i);
        exportLayout = caption && searchFolded(*caption) == names[std::size_t(i)];
    }
    const bool takesCaptions = noCaptions && exportLayout;
    for (int k = 0; k < kFlagCount; ++k) {
        const QString& caption = m_captions[std::size_t(k)];
        const QString* inFile = captionAt(kScreenFieldCount + k);
        names.push_back(searchFolded(takesCaptions       ? (inFile ? *inFile : QString())
                                     : caption.isEmpty() ? csvFlagColumnName(k)
                                                         : caption));
    }
    for (std::size_t t = 0; t < names.size(); ++t) {
        if (!names[t].isEmpty()) {
            m_untaken[names[t]].push_back(int(t));
        }
    }
    if (takesCaptions) {
        takeCaptions();
    }
    for (NamedColumn& column : std::exchange(m_waiting, {})) {
        mapColumn(std::move(column));
    }
}

void CsvReader::takeCaptions() {
    FlagCaptions taken;
    for (const NamedColumn& column : m_waiting) {
        const int k = column.index - kScreenFieldCount;
        if (k < 0 || k >= kFlagCount) {
            continue;
        }
        if (searchFolded(column.caption) != searchFolded(csvFlagColumnName(k))) {
            taken[std::size_t(k)] = column.caption;
        }
        if (const auto what = unsavable(column.caption)) {
            problem(0, column.index, QString(), *what);
        }
    }
    m_result.captions = taken;
}

// To the field or flag of its caption, the first of that name not yet taken; or listed as ignored.
void CsvReader::mapColumn(NamedColumn column) {
    if (const auto untaken = m_untaken.find(searchFolded(column.caption));
        untaken != m_untaken.end() && !untaken->empty()) {
        column.target = untaken->front();
        untaken->pop_front();
    }
    m_anyField = m_anyField || (column.target >= 0 && column.target < kScreenFieldCount);
    if (column.target < 0) {
        if (m_result.ignoredColumns.size() >= qsizetype(CsvProblems::kShown)) {
            ++m_result.moreIgnoredColumns;
            return; // its values are passed over all the same, m_named knows it
        }
        m_result.ignoredColumns.append(
            QStringLiteral("%1 列「%2」").arg(spreadsheetColumn(column.index), column.caption));
    }
    m_columns.push_back(std::move(column));
}

void CsvReader::valueCell(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    m_empty = false;
    while (m_next < m_columns.size() && m_columns[m_next].index < m_column) {
        ++m_next;
    }
    const NamedColumn* column =
        m_next < m_columns.size() && m_columns[m_next].index == m_column ? &m_columns[m_next] : nullptr;
    const int target = column ? column->target : -1;
    if (target >= kScreenFieldCount && bytes.size() == 1 && (bytes[0] == '0' || bytes[0] == '1')) {
        m_flags[target - kScreenFieldCount] = QLatin1Char(bytes[0]); // most cells of a file
        return;
    }
    const QString name = column ? column->caption : QString();
    std::optional<QString> value = decode(bytes, name);
    if (!value) {
        return;
    }
    if (m_column >= m_headerCells || !m_named[std::size_t(m_column)]) {
        problem(m_row, m_column, name, QStringLiteral("見出しのない列に値があります"));
        return;
    }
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
        return;
    }
    m_empty = true;
    QString flags = std::exchange(m_flags, clearedFlagString());
    Record record = std::exchange(m_record, Record{});
    if (++m_recordCount > m_room) {
        return; // refused at the end; counted, not kept
    }
    record[Field::Flags] = std::move(flags);
    m_result.records.push_back(std::move(record));
    m_rowOf.push_back(m_row);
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

platform::Result<CsvImport> CsvReader::finish() {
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
            m_problems.list());
    }
    if (m_recordCount > m_room) {
        return ImportResult::failure(
            QStringLiteral(
                "このファイルの %1 件を加えると、レコードが %2 件を超えます（加えられるのはあと %3 件です）。"
                "何も読み込んでいません。")
                .arg(m_recordCount)
                .arg(kRecordCapacity)
                .arg(m_room));
    }
    return std::move(m_result);
}

// Gives the file's cells, after the byte order mark, from its start to `cells`; called once more
// when the file turns out not to be UTF-8.
using Feed = std::function<platform::Result<>(CsvCellReader& cells, const CsvReader& reader)>;

// Nothing when the file was guessed to be UTF-8 and is not.
std::optional<platform::Result<CsvImport>> readAs(CsvEncoding encoding, bool guessed,
                                                  const FlagCaptions& captions, int room, const Feed& feed) {
    CsvReader reader(encoding, guessed, captions, room);
    CsvCellReader cells(reader);
    platform::Result<> read = feed(cells, reader);
    if (read) {
        read = cells.finish();
    }
    if (reader.notUtf8()) {
        return std::nullopt;
    }
    if (!read) {
        return ImportResult::failure(read);
    }
    return reader.finish();
}

platform::Result<CsvImport> readWith(bool marked, const FlagCaptions& captions, int room, const Feed& feed) {
    if (marked) {
        return *readAs(CsvEncoding::Utf8WithBom, false, captions, room, feed);
    }
    if (auto asUtf8 = readAs(CsvEncoding::Utf8WithBom, true, captions, room, feed)) {
        return std::move(*asUtf8);
    }
    return *readAs(CsvEncoding::ShiftJis, false, captions, room, feed);
}

} // namespace

platform::Result<CsvImport> importCsv(QByteArrayView bytes, const FlagCaptions& captions, int room) {
    const bool marked = bytes.startsWith(kUtf8Bom);
    if (marked) {
        bytes = bytes.sliced(kUtf8Bom.size());
    }
    return readWith(marked, captions, room,
                    [&](CsvCellReader& cells, const CsvReader&) { return cells.read(bytes); });
}

platform::Result<CsvImport> importCsv(QIODevice& file, const FlagCaptions& captions, int room) {
    const bool marked = file.peek(kUtf8Bom.size()) == kUtf8Bom;
    const qint64 start = file.pos() + (marked ? kUtf8Bom.size() : 0);
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    return readWith(marked, captions, room, [&](CsvCellReader& cells, const CsvReader& reader) {
        if (!file.seek(start)) {
            return platform::Result<>::failure(file.errorString());
        }
        while (!reader.notUtf8()) {
            const qint64 n = file.read(piece.data(), piece.size());
            if (n < 0) {
                return platform::Result<>::failure(file.errorString());
            }
            if (n == 0) {
                return platform::Result<>::success();
            }
            if (platform::Result<> read = cells.read(QByteArrayView(piece.constData(), n)); !read) {
                return read;
            }
        }
        return platform::Result<>::success();
    });
}

} // namespace userdb
