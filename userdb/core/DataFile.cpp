#include "DataFile.h"

#include "FileQuery.h"
#include "FileReplace.h"
#include "ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>

namespace userdb::DataFile {

namespace {

constexpr QChar kQuote = u'"';

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Items in the order the file holds them. Line ends separate items just as commas do, so a
// record's twelve items are the next twelve wherever the lines break. The reader runs over the
// bytes first, before anything is decoded (the marks, commas, blanks and line ends are never part
// of a double-byte character), and then over the decoded text of one record at a time, which
// gives the same items.
template <typename View> class ItemReader {
public:
    explicit ItemReader(View text) : m_text(text) {}

    // The next item, or nothing when the text ends first (also inside a quoted item).
    std::optional<View> next() {
        skipBlanksAndBlankLines();
        if (m_pos >= m_text.size()) {
            return std::nullopt;
        }
        m_itemStart = m_pos;
        if (at(m_pos) == u'"') {
            const qsizetype close = m_text.indexOf(m_text[m_pos], m_pos + 1);
            if (close < 0) {
                m_pos = m_text.size();
                return std::nullopt;
            }
            const View item = m_text.sliced(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            // What stands between the closing mark and the next comma is outside the format; it
            // is passed over so that the items after it stay in step.
            while (m_pos < m_text.size() && !isSeparator(at(m_pos))) {
                ++m_pos;
            }
            consumeSeparator();
            return item;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !isSeparator(at(m_pos))) {
            ++m_pos;
        }
        View item = m_text.sliced(start, m_pos - start);
        while (!item.isEmpty() && isBlank(at(start + item.size() - 1))) {
            item.chop(1);
        }
        consumeSeparator();
        return item;
    }

    qsizetype itemStart() const { return m_itemStart; }
    qsizetype position() const { return m_pos; }

    // The line, counted from 1, that holds position `pos`.
    int lineAt(qsizetype pos) const {
        int line = 1;
        for (qsizetype i = 0; i < pos && i < m_text.size(); ++i) {
            // CR LF, CR alone and LF alone each end a line
            if (at(i) == u'\n' || (at(i) == u'\r' && (i + 1 >= m_text.size() || at(i + 1) != u'\n'))) {
                ++line;
            }
        }
        return line;
    }

private:
    char16_t at(qsizetype i) const {
        if constexpr (std::is_same_v<View, QByteArrayView>) {
            return uchar(m_text[i]);
        } else {
            return m_text[i].unicode();
        }
    }
    static bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
    static bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
    static bool isSeparator(char16_t c) { return c == u',' || isLineEnd(c); }

    void skipBlanksAndBlankLines() {
        while (m_pos < m_text.size() && (isBlank(at(m_pos)) || isLineEnd(at(m_pos)))) {
            ++m_pos;
        }
    }
    void consumeSeparator() {
        if (m_pos >= m_text.size()) {
            return;
        }
        if (at(m_pos) == u'\r' && m_pos + 1 < m_text.size() && at(m_pos + 1) == u'\n') {
            ++m_pos;
        }
        ++m_pos;
    }

    View m_text;
    qsizetype m_pos = 0;
    qsizetype m_itemStart = 0;
};

// Printable ASCII, tabs and line ends decode to themselves; code page 932 as ICU has it maps a
// few control bytes elsewhere (0x1A, 0x1C, 0x7F), so those go through the converter.
bool decodesToItself(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return (c >= 0x20 && c <= 0x7E) || c == '\t' || c == '\r' || c == '\n';
    });
}

// The item's text without its first character, whatever that is; an empty item stays empty.
// False when the item is not valid code page 932.
bool textWithoutFirst(QByteArrayView item, platform::ShiftJis::PieceDecoder& decoder, QString& text) {
    if (item.isEmpty()) {
        text.clear();
        return true;
    }
    if (decodesToItself(item)) {
        text = QString::fromLatin1(item.sliced(1));
        return true;
    }
    const uchar first = uchar(item.front());
    if (first < 0x80 || (first >= 0xA1 && first <= 0xDF)) {
        return decoder.decode(item.sliced(1), text); // a one-byte character, the writer's space above all
    }
    if (!decoder.decode(item, text)) {
        return false;
    }
    text.remove(0, 1); // code page 932 has no character outside the BMP
    return true;
}

// A record's twelve items, decoded in one go: a converter call per item would cost more than
// the decoding itself.
bool readRecord(QByteArrayView bytes, platform::ShiftJis::PieceDecoder& decoder, RecordTable& table) {
    QString ascii;
    std::optional<QStringView> text;
    if (decodesToItself(bytes)) {
        ascii = QString::fromLatin1(bytes);
        text = ascii;
    } else if (!(text = decoder.decodeTemporary(bytes))) {
        return false;
    }
    ItemReader<QStringView> items(*text);
    std::array<QStringView, kFieldCount> fields;
    for (QStringView& field : fields) {
        const std::optional<QStringView> item = items.next();
        Q_ASSERT(item);                                            // the same items as in the bytes
        field = item->isEmpty() ? QStringView() : item->sliced(1); // without its first character
    }
    if (fields[kFlagField].size() < kFlagCount) {
        fields[kFlagField] = clearedFlagString();
    }
    table.appendRecord(fields);
    return true;
}

int lineCount(QByteArrayView bytes) {
    int lines = 0;
    for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\n', bytes.end() - p)));
         ++p) {
        ++lines;
    }
    return lines;
}

ReadResult damaged(const QString& path, const QString& what) {
    ReadResult result;
    result.ok = false;
    result.found = true;
    result.error = QStringLiteral("データファイル「%1」を読み込めません。\r%2").arg(shownPath(path), what);
    return result;
}

} // namespace

QString fileName() {
    return QStringLiteral("Rostera.DBF");
}

ReadResult read(const QString& path, RecordTable& table, FlagCaptions& captions) {
    if (!platform::fileExists(path)) {
        return {};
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

namespace {

// Case and all: "enddata" is a record's first item.
bool isEndLine(QStringView item) {
    return item == QLatin1String("EndData");
}
bool isEndLine(QByteArrayView item) {
    return item == QByteArrayView("EndData");
}

// The items of a whole file, in `text` (the decoded file or its bytes): captions into `read` in
// the order met, records appended to `records` by `takeRecord` (the span of the record's twelve
// items and the items themselves). `takeCaption` sets a caption from its item.
template <typename View, typename TakeCaption, typename TakeRecord>
ReadResult parseItems(View text, const QString& path, RecordTable& records, FlagCaptions& read,
                      TakeCaption takeCaption, TakeRecord takeRecord) {
    ReadResult result;
    result.found = true;
    int k = 0;
    ItemReader<View> items(text);
    const auto endedEarly = [&] {
        return damaged(path, QStringLiteral("「EndData」の行より前でファイルが終わっています（%1 行目）。")
                                 .arg(items.lineAt(text.size())));
    };
    const auto notShiftJis = [&](qsizetype at) {
        return damaged(path,
                       QStringLiteral("%1 行目にシフトJISでないバイトがあります。").arg(items.lineAt(at)));
    };
    for (;;) {
        const std::optional<View> s = items.next();
        if (!s) {
            return endedEarly();
        }
        if (isEndLine(*s)) {
            break;
        }
        if (!s->isEmpty() && s->front() == QLatin1Char('F')) {
            if (k == kFlagCount) {
                return damaged(path, QStringLiteral("%1 行目: フラグ見出しの行が54行を超えています。")
                                         .arg(items.lineAt(items.itemStart())));
            }
            if (!takeCaption(*s, read[std::size_t(k++)])) {
                return notShiftJis(items.itemStart());
            }
            continue;
        }
        if (records.isFull()) {
            return damaged(path, QStringLiteral("%1 行目: レコードが%2件を超えています。")
                                     .arg(items.lineAt(items.itemStart()))
                                     .arg(kRecordCapacity));
        }
        const qsizetype recordStart = items.itemStart();
        std::array<View, kFieldCount> fields;
        fields[0] = *s;
        for (int j = 1; j < kFieldCount; ++j) {
            const std::optional<View> item = items.next();
            if (!item) {
                return endedEarly();
            }
            fields[std::size_t(j)] = *item;
        }
        if (!takeRecord(text.sliced(recordStart, items.position() - recordStart), fields, records)) {
            return notShiftJis(recordStart);
        }
    }
    result.captionsRead = k;
    return result;
}

} // namespace

ReadResult parse(const QByteArray& bytes, const QString& path, RecordTable& table, FlagCaptions& captions) {
    Q_ASSERT(table.recordCount() == 0);
    if (bytes.isEmpty()) {
        ReadResult result;
        result.found = true;
        return result; // what a save cut short by an older writer leaves: an empty database
    }

    // Filled aside and handed over only once the whole file has been read, so that a damaged file
    // leaves the caller's table and captions as they were.
    RecordTable records;
    records.reserve(lineCount(bytes)); // about one line a record
    FlagCaptions read = captions;
    ReadResult result;

    // One converter call for the whole file is what reading costs at the least; the items are then
    // taken from the decoded text. Only a file with bytes that are not code page 932 somewhere
    // goes through its bytes item by item, to tell where they are, or that they stand after the
    // end line, where nothing is read.
    if (const platform::ShiftJis::Decoded whole = platform::ShiftJis::decode(bytes); whole.ok) {
        const auto withoutFirst = [](QStringView item) { return item.isEmpty() ? item : item.sliced(1); };
        result = parseItems<QStringView>(
            whole.text, path, records, read,
            [&](QStringView item, QString& caption) {
                caption = withoutFirst(item).toString();
                return true;
            },
            [&](QStringView, std::array<QStringView, kFieldCount>& fields, RecordTable& into) {
                for (QStringView& field : fields) {
                    field = withoutFirst(field);
                }
                if (fields[kFlagField].size() < kFlagCount) {
                    fields[kFlagField] = clearedFlagString();
                    into.appendRecord(fields); // the 54 zeros are not in the file's text
                } else {
                    into.appendSharedRecord(whole.text, fields);
                }
                return true;
            });
    } else {
        platform::ShiftJis::PieceDecoder decoder;
        result = parseItems<QByteArrayView>(
            bytes, path, records, read,
            [&](QByteArrayView item, QString& caption) { return textWithoutFirst(item, decoder, caption); },
            [&](QByteArrayView span, const std::array<QByteArrayView, kFieldCount>&, RecordTable& into) {
                return readRecord(span, decoder, into);
            });
    }
    if (result.ok) {
        table = std::move(records);
        captions = std::move(read);
    }
    return result;
}

namespace {

WriteResult refused(const QString& where, const QString& character) {
    return {false, true,
            QStringLiteral("保存できません。\r%1に %2 があります。\rこの文字はデータファイルに書けません。"
                           "取り除いてから、もう一度保存してください。")
                .arg(where, character)};
}

QString recordField(int row, int field) {
    return QStringLiteral("%1 件目の「%2」").arg(row + 1).arg(fieldCaption(field));
}

QString flagCaption(int flag) {
    return QStringLiteral("フラグ見出し %1 番").arg(flag + 1);
}

// The value that holds `unmappable`, found through the line it stands on.
WriteResult refusedUnmappable(const RecordTable& table, const FlagCaptions& captions,
                              const std::vector<qsizetype>& lineStarts, qsizetype index) {
    const auto line =
        int(std::upper_bound(lineStarts.begin(), lineStarts.end(), index) - lineStarts.begin()) - 1;
    const auto check = [](QStringView value) { return platform::ShiftJis::encode(value).unmappable; };
    if (line < table.recordCount()) {
        for (int f = 0; f < kFieldCount; ++f) {
            if (const auto bad = check(table.fieldView(line, f))) {
                return refused(recordField(line, f), platform::ShiftJis::describe(bad->codePoint));
            }
        }
    } else if (const int flag = line - table.recordCount(); flag < kFlagCount) {
        if (const auto bad = check(captions[std::size_t(flag)])) {
            return refused(flagCaption(flag), platform::ShiftJis::describe(bad->codePoint));
        }
    }
    Q_UNREACHABLE();
    return {false, true, QString()};
}

} // namespace

WriteResult write(const QString& path, const RecordTable& table, const FlagCaptions& captions) {
    const QString quote = platform::ShiftJis::describe(kQuote.unicode());
    const int count = table.recordCount();
    std::vector<qsizetype> lineStarts;
    lineStarts.reserve(std::size_t(count + kFlagCount + 1));
    QString text;
    text.reserve(qsizetype(count) * 256);
    for (int row = 0; row < count; ++row) {
        lineStarts.push_back(text.size());
        for (int f = 0; f < kFieldCount; ++f) {
            const QStringView value = table.fieldView(row, f);
            if (value.contains(kQuote)) {
                return refused(recordField(row, f), quote);
            }
            text += f == 0 ? QLatin1String("\" ") : QLatin1String(",\" ");
            text += value;
            text += kQuote;
        }
        text += QLatin1String("\r\n");
    }
    for (int flag = 0; flag < kFlagCount; ++flag) {
        const QString& caption = captions[std::size_t(flag)];
        if (caption.contains(kQuote)) {
            return refused(flagCaption(flag), quote);
        }
        lineStarts.push_back(text.size());
        text += QLatin1String("\"F");
        text += caption;
        text += QLatin1String("\"\r\n");
    }
    text += QLatin1String("\"EndData\"\r\n");

    const platform::ShiftJis::Encoded encoded = platform::ShiftJis::encode(text);
    if (!encoded.ok()) {
        return refusedUnmappable(table, captions, lineStarts, encoded.unmappable->index);
    }

    platform::FileReplacement file(path);
    if (const platform::Result<> saved = file.replaceWith(encoded.bytes); !saved) {
        return WriteResult{false, false,
                           QStringLiteral("データファイル「%1」に保存できませんでした。\r%2\r"
                                          "データファイルは前に保存したときのままです。")
                               .arg(shownPath(path), file.reason())};
    }
    return {};
}

} // namespace userdb::DataFile
