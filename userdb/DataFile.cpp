#include "DataFile.h"

#include "platform/FileQuery.h"
#include "platform/ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace userdb::DataFile {

namespace {

const QLatin1String kEndItem("EndData");
constexpr QChar kQuote = u'"';

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Items in the order the file holds them. Line ends separate items just as commas do, so a
// record's twelve items are the next twelve wherever the lines break.
class ItemReader {
public:
    explicit ItemReader(QStringView text) : m_text(text) {}

    // The next item's text, or nothing when the file ends first (also inside a quoted item).
    std::optional<QStringView> next()
    {
        skipBlanksAndBlankLines();
        if (m_pos >= m_text.size()) {
            return std::nullopt;
        }
        m_itemStart = m_pos;
        if (m_text[m_pos] == kQuote) {
            const qsizetype close = m_text.indexOf(kQuote, m_pos + 1);
            if (close < 0) {
                m_pos = m_text.size();
                return std::nullopt;
            }
            const QStringView item = m_text.sliced(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            // What stands between the closing mark and the next comma is outside the format; it
            // is passed over so that the items after it stay in step.
            while (m_pos < m_text.size() && !isSeparator(m_text[m_pos])) {
                ++m_pos;
            }
            consumeSeparator();
            return item;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !isSeparator(m_text[m_pos])) {
            ++m_pos;
        }
        QStringView item = m_text.sliced(start, m_pos - start);
        while (!item.isEmpty() && isBlank(item.back())) {
            item.chop(1);
        }
        consumeSeparator();
        return item;
    }

    // The line, counted from 1, on which the last item began.
    int itemLine() const { return lineAt(m_itemStart); }
    int lineAt(qsizetype pos) const
    {
        const QStringView before = m_text.first(std::min(pos, m_text.size()));
        return int(std::count(before.begin(), before.end(), QChar(u'\n')) +
                   std::count(before.begin(), before.end(), QChar(u'\r')) -
                   before.count(QLatin1String("\r\n"))) +
               1;
    }

private:
    static bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
    static bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
    static bool isSeparator(QChar c) { return c == u',' || isLineEnd(c); }

    void skipBlanksAndBlankLines()
    {
        while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos]))) {
            ++m_pos;
        }
    }
    void consumeSeparator()
    {
        if (m_pos >= m_text.size()) {
            return;
        }
        if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n') {
            ++m_pos;
        }
        ++m_pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_itemStart = 0;
};

// An item without its first character, whatever that is; an empty item stays empty.
QString withoutFirst(QStringView item)
{
    return item.isEmpty() ? QString() : item.sliced(1).toString();
}

int firstUndecodableLine(const QByteArray& bytes)
{
    // A line feed is never the second byte of a double-byte character, so the lines decode alone.
    int line = 1;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype length = (end < 0 ? bytes.size() : end) - start;
        if (!platform::ShiftJis::decode(QByteArrayView(bytes).sliced(start, length)).ok || end < 0) {
            return line;
        }
        start = end + 1;
        ++line;
    }
}

// Where the first line that is just "EndData" ends, or -1. The marks, commas and line ends are
// never part of a double-byte character, so the bytes can be searched as they are.
qsizetype endLineEnd(const QByteArray& bytes)
{
    const QByteArrayView endItem("\"EndData\"");
    for (qsizetype at = bytes.indexOf(endItem); at >= 0; at = bytes.indexOf(endItem, at + 1)) {
        const qsizetype after = at + endItem.size();
        const bool lineStart = at == 0 || bytes[at - 1] == '\n' || bytes[at - 1] == '\r';
        const bool lineEnd = after == bytes.size() || bytes[after] == '\r' || bytes[after] == '\n';
        if (lineStart && lineEnd) {
            return after;
        }
    }
    return -1;
}

ReadResult damaged(const QString& path, const QString& what)
{
    ReadResult result;
    result.ok = false;
    result.found = true;
    result.error = QStringLiteral("データファイル「%1」を読み込めません。\r%2").arg(shownPath(path), what);
    return result;
}

} // namespace

QString fileName()
{
    return QStringLiteral("Rostera.DBF");
}

ReadResult read(const QString& path, RecordTable& table, FlagCaptions& captions)
{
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

ReadResult parse(const QByteArray& bytes, const QString& path, RecordTable& table, FlagCaptions& captions)
{
    Q_ASSERT(table.recordCount() == 0);
    ReadResult result;
    result.found = true;
    if (bytes.isEmpty()) {
        return result; // what a save cut short by an older writer leaves: an empty database
    }
    platform::ShiftJis::Decoded decoded = platform::ShiftJis::decode(bytes);
    if (!decoded.ok) {
        // Nothing after the end line is read, so bytes there do not matter.
        const qsizetype end = endLineEnd(bytes);
        if (end >= 0) {
            decoded = platform::ShiftJis::decode(QByteArrayView(bytes).first(end));
        }
        if (!decoded.ok) {
            return damaged(path, QStringLiteral("%1 行目にシフトJISでないバイトがあります。").arg(firstUndecodableLine(bytes)));
        }
    }

    // Filled aside and handed over only once the whole file has been read, so that a damaged file
    // leaves the caller's table and captions as they were.
    RecordTable records;
    FlagCaptions read = captions;
    int k = 0;
    ItemReader items(decoded.text);
    const auto endedEarly = [&] {
        return damaged(path, QStringLiteral("「EndData」の行より前でファイルが終わっています（%1 行目）。")
                                 .arg(items.lineAt(decoded.text.size())));
    };
    for (;;) {
        const std::optional<QStringView> s = items.next();
        if (!s) {
            return endedEarly();
        }
        if (*s == kEndItem) {
            break;
        }
        if (s->startsWith(u'F')) {
            if (k == kFlagCount) {
                return damaged(path, QStringLiteral("%1 行目: フラグ見出しの行が54行を超えています。").arg(items.itemLine()));
            }
            read[std::size_t(k++)] = s->sliced(1).toString();
            continue;
        }
        if (records.isFull()) {
            return damaged(path, QStringLiteral("%1 行目: レコードが%2件を超えています。")
                                     .arg(items.itemLine())
                                     .arg(kRecordCapacity));
        }
        Record record;
        record[0] = withoutFirst(*s);
        for (int j = 1; j < kFieldCount; ++j) {
            const std::optional<QStringView> item = items.next();
            if (!item) {
                return endedEarly();
            }
            record[std::size_t(j)] = withoutFirst(*item);
        }
        normalizeFlagString(record[kFlagField]);
        records.appendRecord(std::move(record));
    }
    table = std::move(records);
    captions = std::move(read);
    result.captionsRead = k;
    return result;
}

namespace {

WriteResult refused(const QString& where, const QString& character)
{
    return {false, true, QStringLiteral("保存できません。\r%1に %2 があります。\rこの文字はデータファイルに書けません。"
                                  "取り除いてから、もう一度保存してください。")
                       .arg(where, character)};
}

QString recordField(int row, int field)
{
    return QStringLiteral("%1 件目の「%2」").arg(row + 1).arg(fieldCaption(field));
}

QString flagCaption(int flag)
{
    return QStringLiteral("フラグ見出し %1 番").arg(flag + 1);
}

// The value that holds `unmappable`, found through the line it stands on.
WriteResult refusedUnmappable(const RecordTable& table, const FlagCaptions& captions,
                              const std::vector<qsizetype>& lineStarts, qsizetype index)
{
    const auto line = int(std::upper_bound(lineStarts.begin(), lineStarts.end(), index) - lineStarts.begin()) - 1;
    const auto check = [](const QString& value) { return platform::ShiftJis::encode(value).unmappable; };
    if (line < table.recordCount()) {
        for (int f = 0; f < kFieldCount; ++f) {
            if (const auto bad = check(table.field(line, f))) {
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

WriteResult write(const QString& path, const RecordTable& table, const FlagCaptions& captions)
{
    const QString quote = platform::ShiftJis::describe(kQuote.unicode());
    const int count = table.recordCount();
    std::vector<qsizetype> lineStarts;
    lineStarts.reserve(std::size_t(count + kFlagCount + 1));
    QString text;
    text.reserve(qsizetype(count) * 256);
    for (int row = 0; row < count; ++row) {
        lineStarts.push_back(text.size());
        for (int f = 0; f < kFieldCount; ++f) {
            const QString& value = table.field(row, f);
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

    QSaveFile file(path);
    const auto failed = [&] {
        return WriteResult{false, false, QStringLiteral("データファイル「%1」に保存できませんでした。\r%2\r"
                                                 "データファイルは前に保存したときのままです。")
                                      .arg(shownPath(path), file.errorString())};
    };
    if (!file.open(QIODevice::WriteOnly)) {
        return failed();
    }
    if (file.write(encoded.bytes) != encoded.bytes.size()) {
        file.cancelWriting();
        return failed();
    }
    if (!file.commit()) {
        return failed();
    }
    return {};
}

} // namespace userdb::DataFile
