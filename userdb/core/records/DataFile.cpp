#include "records/DataFile.h"

#include "FileQuery.h"
#include "FileReplace.h"
#include "ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace userdb::DataFile {

namespace {

constexpr QChar kQuote = u'"';

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The items of the file's bytes in order. Line ends separate items just as commas do, so a
// record's twelve items are the next twelve wherever the lines break. The marks, commas, blanks
// and line ends are never part of a double-byte character, so the items are found in the bytes
// before anything is decoded; every byte passed over on the way is checked as code page 932.
class ItemReader {
public:
    struct Item {
        const char* text = nullptr; // what the item holds: [text, textEnd)
        const char* textEnd = nullptr;
        const char* from = nullptr; // its first byte, the opening mark of a quoted item
        const char* next = nullptr; // just past the comma or line end that ends it
        bool inWrittenForm = false; // quoted, and a comma or CR LF right after the closing mark
        bool endsLine = false;      // and that was CR LF

        QByteArrayView view() const { return QByteArrayView(text, textEnd); }
    };

    explicit ItemReader(QByteArrayView bytes) : m_begin(bytes.data()), m_pos(m_begin), m_end(bytes.end()) {}

    // The next item into `item`; false when the bytes end first (also inside a quoted item) or
    // at a byte that is not code page 932 (then invalidAt() says where).
    bool next(Item& item) {
        while (m_pos < m_end && (isBlank(*m_pos) || isLineEnd(*m_pos))) {
            ++m_pos;
        }
        if (m_pos >= m_end) {
            return false;
        }
        item.from = m_pos;
        item.inWrittenForm = item.endsLine = false;
        if (*m_pos == '"') {
            const platform::ShiftJis::Scan scan =
                platform::ShiftJis::scanTo(QByteArrayView(m_begin, m_end), offsetOf(m_pos) + 1, '"');
            if (scan.at < 0 || scan.invalid) {
                m_invalid = scan.invalid ? scan.at : -1;
                m_pos = m_end;
                return false;
            }
            const char* const close = m_begin + scan.at;
            item.text = m_pos + 1;
            item.textEnd = close;
            m_pos = close + 1;
            if (m_pos < m_end && *m_pos == ',') {
                item.inWrittenForm = true;
            } else if (m_end - m_pos >= 2 && m_pos[0] == '\r' && m_pos[1] == '\n') {
                item.inWrittenForm = item.endsLine = true;
            } else {
                // What stands between the closing mark and the next comma is outside the format;
                // it is passed over, unread, so that the items after it stay in step.
                while (m_pos < m_end && !isSeparator(*m_pos)) {
                    ++m_pos;
                }
            }
        } else {
            item.text = m_pos;
            if (!skipToSeparator()) {
                return false;
            }
            item.textEnd = m_pos;
            while (item.textEnd > item.text && isBlank(item.textEnd[-1])) {
                --item.textEnd;
            }
        }
        consumeSeparator();
        item.next = m_pos;
        return true;
    }

    qsizetype offsetOf(const char* p) const { return p - m_begin; }
    qsizetype invalidAt() const { return m_invalid; }

    // The line, counted from 1, that holds position `pos`.
    int lineAt(qsizetype pos) const {
        int line = 1;
        const qsizetype size = m_end - m_begin;
        for (qsizetype i = 0; i < pos && i < size; ++i) {
            // CR LF, CR alone and LF alone each end a line
            if (m_begin[i] == '\n' || (m_begin[i] == '\r' && (i + 1 >= size || m_begin[i + 1] != '\n'))) {
                ++line;
            }
        }
        return line;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
    static bool isSeparator(char c) { return c == ',' || isLineEnd(c); }

    // False at a byte that is not code page 932.
    bool skipToSeparator() {
        const char* const start = m_pos;
        while (m_pos < m_end && !isSeparator(*m_pos)) {
            ++m_pos;
        }
        if (const qsizetype bad = platform::ShiftJis::firstInvalid(QByteArrayView(start, m_pos)); bad >= 0) {
            m_invalid = offsetOf(start) + bad;
            m_pos = m_end;
            return false;
        }
        return true;
    }
    void consumeSeparator() {
        if (m_pos >= m_end) {
            return;
        }
        if (*m_pos == '\r' && m_pos + 1 < m_end && m_pos[1] == '\n') {
            ++m_pos;
        }
        ++m_pos;
    }

    const char* m_begin;
    const char* m_pos;
    const char* m_end;
    qsizetype m_invalid = -1;
};

// Case and all: "enddata" is a record's first item.
bool isEndLine(const ItemReader::Item& item) {
    return item.textEnd - item.text == 7 && std::memcmp(item.text, "EndData", 7) == 0;
}

// The item without its first character, whatever that is; an empty item stays empty.
QByteArrayView withoutFirst(QByteArrayView item) {
    if (item.isEmpty()) {
        return item;
    }
    return item.sliced(platform::ShiftJis::isLeadByte(item.front()) && item.size() > 1 ? 2 : 1);
}

QString decoded(QByteArrayView bytes) {
    return platform::ShiftJis::decode(bytes).text; // checked before: the whole file, at once
}

// At least 54 characters: a flag string that stays as it is.
bool holdsAllFlags(QByteArrayView flags) {
    if (flags.size() < kFlagCount) {
        return false;
    }
    char high = 0;
    for (const char c : flags) {
        high |= c;
    }
    if (!(uchar(high) & 0x80)) {
        return true; // one byte a character
    }
    qsizetype characters = 0;
    for (qsizetype i = 0; i < flags.size() && characters < kFlagCount; ++characters) {
        i += platform::ShiftJis::isLeadByte(flags[i]) ? 2 : 1;
    }
    return characters >= kFlagCount;
}

// The record's items exactly as the writer puts them: `" ` value `"`, commas between, CR LF at
// the end. Such a record stays the file's bytes in the table, and a save copies them.
bool inWrittenForm(const std::array<ItemReader::Item, kFieldCount>& items) {
    for (int f = 0; f < kFieldCount; ++f) {
        const ItemReader::Item& item = items[std::size_t(f)];
        const bool last = f == kFieldCount - 1;
        if (!item.inWrittenForm || item.endsLine != last || item.text == item.textEnd || *item.text != ' ' ||
            (!last && items[std::size_t(f) + 1].from != item.next)) {
            return false;
        }
    }
    return holdsAllFlags(QByteArrayView(items[std::size_t(fieldIndex(Field::Flags))].text + 1,
                                        items[std::size_t(fieldIndex(Field::Flags))].textEnd));
}

platform::Result<ReadInfo> damaged(const QString& path, const QString& what) {
    return platform::Result<ReadInfo>::failure(
        QStringLiteral("データファイル「%1」を読み込めません。\r%2").arg(shownPath(path), what));
}

} // namespace

QString fileName() {
    return QStringLiteral("Rostera.DBF");
}

platform::Result<ReadInfo> read(const QString& path, RecordTable& table, FlagCaptions& captions) {
    if (!platform::fileExists(path)) {
        return ReadInfo{};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return damaged(path, file.errorString());
    }
    // Read at its size: QIODevice::readAll() gives a buffer of twice the size, and the table
    // keeps the bytes for as long as the program runs.
    QByteArray bytes(file.size(), Qt::Uninitialized);
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got < 0) {
        return damaged(path, file.errorString());
    }
    bytes.truncate(got);
    bytes += file.readAll(); // what the file gained since its size was taken
    if (file.error() != QFileDevice::NoError) {
        return damaged(path, file.errorString());
    }
    return parse(bytes, path, table, captions);
}

platform::Result<ReadInfo> parse(const QByteArray& bytes, const QString& path, RecordTable& table,
                                 FlagCaptions& captions) {
    Q_ASSERT(table.recordCount() == 0);
    if (bytes.isEmpty()) {
        return ReadInfo{true, 0}; // what a save cut short by an older writer leaves: an empty database
    }
    if (bytes.size() > qsizetype(UINT32_MAX)) {
        return damaged(path, QStringLiteral("ファイルが大きすぎます（%1 バイト）。").arg(bytes.size()));
    }

    ItemReader items(bytes);
    // Filled aside and handed over only once the whole file has been read, so that a damaged file
    // leaves the caller's table and captions as they were.
    RecordTable records;
    records.setFileBytes(bytes);
    // Lines are 250 bytes or so: a full table is reserved at once, and no table is reserved more
    // than four times over.
    records.reserve(int(std::min<qsizetype>(bytes.size() / 64 + 1, kRecordCapacity)));
    FlagCaptions read = captions;
    int k = 0;
    // A record short of items takes the end line for one of its own; the file then seems to end
    // before "EndData", but the fault is that record.
    std::optional<std::pair<qsizetype, int>> shortRecord; // where it starts, items before the end line

    // Where the items stop: at a byte that is not code page 932, or at the end of the file.
    const auto endedEarly = [&] {
        if (items.invalidAt() >= 0) {
            return damaged(path, QStringLiteral("%1 行目にシフトJISでないバイトがあります。")
                                     .arg(items.lineAt(items.invalidAt())));
        }
        if (shortRecord) {
            return damaged(path,
                           QStringLiteral("%1 行目: レコードの項目が%2個しかありません（12個必要です）。")
                               .arg(items.lineAt(shortRecord->first))
                               .arg(shortRecord->second));
        }
        return damaged(path, QStringLiteral("「EndData」の行より前でファイルが終わっています（%1 行目）。")
                                 .arg(items.lineAt(bytes.size())));
    };
    ItemReader::Item s;
    std::array<ItemReader::Item, kFieldCount> fields;
    for (;;) {
        if (!items.next(s)) {
            return endedEarly();
        }
        const qsizetype from = items.offsetOf(s.from);
        if (isEndLine(s)) {
            break;
        }
        if (s.text != s.textEnd && *s.text == 'F') {
            if (k == kFlagCount) {
                return damaged(path, QStringLiteral("%1 行目: フラグ見出しの行が54行を超えています。")
                                         .arg(items.lineAt(from)));
            }
            read[std::size_t(k++)] = decoded(QByteArrayView(s.text + 1, s.textEnd));
            continue;
        }
        if (records.isFull()) {
            return damaged(path, QStringLiteral("%1 行目: レコードが%2件を超えています。")
                                     .arg(items.lineAt(from))
                                     .arg(kRecordCapacity));
        }
        fields[0] = s;
        for (int j = 1; j < kFieldCount; ++j) {
            ItemReader::Item& item = fields[std::size_t(j)];
            if (!items.next(item)) {
                return endedEarly();
            }
            if (!shortRecord && isEndLine(item)) {
                shortRecord = {from, j};
            }
        }
        if (inWrittenForm(fields)) {
            std::array<qsizetype, kFieldCount> start;
            std::array<qsizetype, kFieldCount> end;
            for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
                start[f] = items.offsetOf(fields[f].text) + 1; // after the space
                end[f] = items.offsetOf(fields[f].textEnd);
            }
            records.appendFileRecord(start, end);
        } else {
            Record record;
            for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
                record[f] = decoded(withoutFirst(fields[f].view()));
            }
            normalizeFlagString(record[Field::Flags]);
            records.appendRecord(record);
        }
    }
    table = std::move(records);
    captions = std::move(read);
    return ReadInfo{true, k};
}

namespace {

platform::Result<QByteArray> refused(const QString& where, const QString& character) {
    return platform::Result<QByteArray>::failure(
        QStringLiteral("保存できません。\r%1に %2 があります。\rこの文字はデータファイルに書けません。"
                       "取り除いてから、もう一度保存してください。")
            .arg(where, character));
}

QString recordField(int row, int field) {
    return QStringLiteral("%1 件目の「%2」").arg(row + 1).arg(fieldCaption(field));
}

QString flagCaption(int flag) {
    return QStringLiteral("フラグ見出し %1 番").arg(flag + 1);
}

} // namespace

platform::Result<QByteArray> compose(const RecordTable& table, const FlagCaptions& captions) {
    const int count = table.recordCount();
    QString scratch;

    // A double quotation mark anywhere is named before any character that cannot be written.
    // Rows as read cannot hold one: the mark would have ended their item.
    const QString quote = platform::ShiftJis::describe(kQuote.unicode());
    qsizetype size = 16;
    for (int row = 0; row < count; ++row) {
        if (const auto line = table.fileLine(row)) {
            size += line->size();
            continue;
        }
        for (int f = 0; f < kFieldCount; ++f) {
            const QStringView value = table.field(row, f, scratch);
            if (value.contains(kQuote)) {
                return refused(recordField(row, f), quote);
            }
            size += 2 * value.size() + 4;
        }
    }
    for (int flag = 0; flag < kFlagCount; ++flag) {
        if (captions[std::size_t(flag)].contains(kQuote)) {
            return refused(flagCaption(flag), quote);
        }
        size += 2 * captions[std::size_t(flag)].size() + 5;
    }

    QByteArray bytes;
    bytes.reserve(size);
    for (int row = 0; row < count; ++row) {
        if (const auto line = table.fileLine(row)) {
            bytes.append(*line);
            continue;
        }
        for (int f = 0; f < kFieldCount; ++f) {
            bytes.append(f == 0 ? "\" " : ",\" ");
            if (const auto bad = platform::ShiftJis::encodeAppending(table.field(row, f, scratch), bytes)) {
                return refused(recordField(row, f), platform::ShiftJis::describe(bad->codePoint));
            }
            bytes.append('"');
        }
        bytes.append("\r\n");
    }
    for (int flag = 0; flag < kFlagCount; ++flag) {
        bytes.append("\"F");
        if (const auto bad = platform::ShiftJis::encodeAppending(captions[std::size_t(flag)], bytes)) {
            return refused(flagCaption(flag), platform::ShiftJis::describe(bad->codePoint));
        }
        bytes.append("\"\r\n");
    }
    bytes.append("\"EndData\"\r\n");
    return bytes;
}

QString resolvedPath(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; file.isSymLink() && depth < 40; ++depth) { // 40: the system's own limit
        file = QFileInfo(file.symLinkTarget());
    }
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

platform::Result<> write(const QString& path, QByteArrayView bytes) {
    QString keepFailure;
    return write(path, bytes, QString(), keepFailure);
}

platform::Result<> write(const QString& path, QByteArrayView bytes, const QString& keepOldAs,
                         QString& keepFailure) {
    platform::FileReplacement file(path);
    if (!keepOldAs.isEmpty()) {
        file.keepOldFileAs(keepOldAs);
    }
    if (const platform::Result<> saved = file.replaceWith(bytes); !saved) {
        return platform::Result<>::failure(QStringLiteral("データファイル「%1」に保存できませんでした。\r%2\r"
                                                          "データファイルは前に保存したときのままです。")
                                               .arg(shownPath(path), file.reason()));
    }
    keepFailure = file.keepFailure();
    return {};
}

platform::Result<> write(const QString& path, const RecordTable& table, const FlagCaptions& captions) {
    const platform::Result<QByteArray> bytes = compose(table, captions);
    if (!bytes) {
        return platform::Result<>::failure(bytes);
    }
    return write(path, *bytes);
}

bool isSaved(const QString& path, const RecordTable& table, const FlagCaptions& captions) {
    QFile file(path);
    QByteArray onDisk;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        onDisk = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            return false;
        }
    }
    const platform::Result<QByteArray> bytes = compose(table, captions);
    if (bytes && *bytes == onDisk) {
        return true;
    }
    // An empty database is one empty record on screen, and a file without records (or none).
    if (!isOneEmptyRecord(table)) {
        return false;
    }
    if (onDisk.isEmpty()) {
        return std::all_of(captions.begin(), captions.end(), [](const QString& c) { return c.isEmpty(); });
    }
    const platform::Result<QByteArray> withoutRecords = compose(RecordTable(), captions);
    return withoutRecords && *withoutRecords == onDisk;
}

} // namespace userdb::DataFile
