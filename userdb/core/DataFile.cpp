#include "DataFile.h"

#include "FileQuery.h"
#include "FileReplace.h"
#include "ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
// before anything is decoded.
class ItemReader {
public:
    struct Item {
        QByteArrayView text;
        qsizetype from = 0;         // its first byte, the opening mark of a quoted item
        qsizetype next = 0;         // just past the comma or line end that ends it
        bool inWrittenForm = false; // quoted, and a comma or CR LF right after the closing mark
        bool endsLine = false;      // and that was CR LF
    };

    explicit ItemReader(QByteArrayView bytes) : m_bytes(bytes) {}

    // The next item, or nothing when the bytes end first (also inside a quoted item).
    std::optional<Item> next() {
        while (m_pos < m_bytes.size() && (isBlank(m_bytes[m_pos]) || isLineEnd(m_bytes[m_pos]))) {
            ++m_pos;
        }
        if (m_pos >= m_bytes.size()) {
            return std::nullopt;
        }
        Item item;
        item.from = m_pos;
        if (m_bytes[m_pos] == '"') {
            const char* const open = m_bytes.data() + m_pos;
            const auto* close =
                static_cast<const char*>(std::memchr(open + 1, '"', std::size_t(m_bytes.size() - m_pos - 1)));
            if (!close) {
                m_pos = m_bytes.size();
                return std::nullopt;
            }
            item.text = QByteArrayView(open + 1, close);
            m_pos = close - m_bytes.data() + 1;
            // What stands between the closing mark and the next comma is outside the format; it
            // is passed over so that the items after it stay in step.
            const qsizetype afterMark = m_pos;
            skipToSeparator();
            if (m_pos == afterMark && m_pos < m_bytes.size()) {
                item.endsLine = m_bytes.sliced(m_pos).startsWith("\r\n");
                item.inWrittenForm = item.endsLine || m_bytes[m_pos] == ',';
            }
        } else {
            const qsizetype start = m_pos;
            skipToSeparator();
            item.text = m_bytes.sliced(start, m_pos - start);
            while (!item.text.isEmpty() && isBlank(item.text.back())) {
                item.text.chop(1);
            }
        }
        consumeSeparator();
        item.next = m_pos;
        return item;
    }

    qsizetype offsetOf(const char* p) const { return p - m_bytes.data(); }

    // The line, counted from 1, that holds position `pos`.
    int lineAt(qsizetype pos) const {
        int line = 1;
        for (qsizetype i = 0; i < pos && i < m_bytes.size(); ++i) {
            // CR LF, CR alone and LF alone each end a line
            if (m_bytes[i] == '\n' ||
                (m_bytes[i] == '\r' && (i + 1 >= m_bytes.size() || m_bytes[i + 1] != '\n'))) {
                ++line;
            }
        }
        return line;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
    static bool isSeparator(char c) { return c == ',' || isLineEnd(c); }

    void skipToSeparator() {
        while (m_pos < m_bytes.size() && !isSeparator(m_bytes[m_pos])) {
            ++m_pos;
        }
    }
    void consumeSeparator() {
        if (m_pos >= m_bytes.size()) {
            return;
        }
        if (m_bytes[m_pos] == '\r' && m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '\n') {
            ++m_pos;
        }
        ++m_pos;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Case and all: "enddata" is a record's first item.
bool isEndLine(QByteArrayView item) {
    return item == QByteArrayView("EndData");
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
        if (!item.inWrittenForm || item.endsLine != last || !item.text.startsWith(' ') ||
            (!last && items[std::size_t(f) + 1].from != item.next)) {
            return false;
        }
    }
    return holdsAllFlags(items[kFlagField].text.sliced(1));
}

int lineCount(QByteArrayView bytes) {
    int lines = 0;
    for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\n', bytes.end() - p)));
         ++p) {
        ++lines;
    }
    return lines;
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
    const QByteArray bytes = file.readAll();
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

    // The whole file is checked at once, and a record decoded only when a field of it is asked
    // for. A byte that is not code page 932 counts where it stands: a fault only if it comes
    // before the end line, and before any other fault.
    const qsizetype invalid = platform::ShiftJis::firstInvalid(bytes);
    ItemReader items(bytes);
    const auto fault = [&](qsizetype at, const QString& what) {
        if (invalid >= 0 && invalid < at) {
            return damaged(
                path,
                QStringLiteral("%1 行目にシフトJISでないバイトがあります。").arg(items.lineAt(invalid)));
        }
        return damaged(path, what);
    };

    // Filled aside and handed over only once the whole file has been read, so that a damaged file
    // leaves the caller's table and captions as they were.
    RecordTable records;
    records.setFileBytes(bytes);
    records.reserve(lineCount(bytes)); // about one line a record
    FlagCaptions read = captions;
    int k = 0;
    // A record short of items takes the end line for one of its own; the file then seems to end
    // before "EndData", but the fault is that record.
    std::optional<std::pair<qsizetype, int>> shortRecord; // where it starts, items before the end line

    const auto endedEarly = [&] {
        if (shortRecord) {
            return fault(bytes.size(),
                         QStringLiteral("%1 行目: レコードの項目が%2個しかありません（12個必要です）。")
                             .arg(items.lineAt(shortRecord->first))
                             .arg(shortRecord->second));
        }
        return fault(bytes.size(),
                     QStringLiteral("「EndData」の行より前でファイルが終わっています（%1 行目）。")
                         .arg(items.lineAt(bytes.size())));
    };
    for (;;) {
        const std::optional<ItemReader::Item> s = items.next();
        if (!s) {
            return endedEarly();
        }
        if (isEndLine(s->text)) {
            if (invalid >= 0 && invalid < s->from) {
                return fault(s->from, QString());
            }
            break;
        }
        if (!s->text.isEmpty() && s->text.front() == 'F') {
            if (k == kFlagCount) {
                return fault(s->from, QStringLiteral("%1 行目: フラグ見出しの行が54行を超えています。")
                                          .arg(items.lineAt(s->from)));
            }
            read[std::size_t(k++)] = decoded(s->text.sliced(1));
            continue;
        }
        if (records.isFull()) {
            return fault(s->from, QStringLiteral("%1 行目: レコードが%2件を超えています。")
                                      .arg(items.lineAt(s->from))
                                      .arg(kRecordCapacity));
        }
        std::array<ItemReader::Item, kFieldCount> fields;
        fields[0] = *s;
        for (int j = 1; j < kFieldCount; ++j) {
            const std::optional<ItemReader::Item> item = items.next();
            if (!item) {
                return endedEarly();
            }
            if (!shortRecord && isEndLine(item->text)) {
                shortRecord = {s->from, j};
            }
            fields[std::size_t(j)] = *item;
        }
        if (inWrittenForm(fields)) {
            std::array<qsizetype, kFieldCount> start;
            std::array<qsizetype, kFieldCount> end;
            for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
                start[f] = items.offsetOf(fields[f].text.data()) + 1; // after the space
                end[f] = items.offsetOf(fields[f].text.data()) + fields[f].text.size();
            }
            records.appendFileRecord(start, end);
        } else {
            Record record;
            for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
                record[f] = decoded(withoutFirst(fields[f].text));
            }
            normalizeFlagString(record[kFlagField]);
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

platform::Result<> write(const QString& path, QByteArrayView bytes) {
    const platform::Result<> replaced = platform::replaceFile(path, bytes);
    if (!replaced) {
        // The reason only: the message names the file already.
        QString reason = replaced.message();
        const QString prefix = QDir::toNativeSeparators(path) + QStringLiteral(": ");
        if (reason.startsWith(prefix)) {
            reason.remove(0, prefix.size());
        }
        return platform::Result<>::failure(QStringLiteral("データファイル「%1」に保存できませんでした。\r%2\r"
                                                          "データファイルは前に保存したときのままです。")
                                               .arg(shownPath(path), reason));
    }
    return {};
}

platform::Result<> write(const QString& path, const RecordTable& table, const FlagCaptions& captions) {
    const platform::Result<QByteArray> bytes = compose(table, captions);
    if (!bytes) {
        return platform::Result<>::failure(bytes);
    }
    return write(path, *bytes);
}

} // namespace userdb::DataFile
