/*
 * Keeps each record as one text plus a start and end offset per field; reading a field cuts a view
 * out of that text. Rows appended from a shared source only point into it, and the first write
 * gives them a text of their own. In an own text the fields lie back to back in field order, which
 * is what lets a write shift the later offsets. The row vector may be shorter than the record
 * count, or longer when a row past the records was written.
 */
#include "RecordTable.h"

#include <QtGlobal>

namespace userdb {

QString fieldCaption(int field) {
    static const char* const kCaptions[kFieldCount] = {
        "ﾕｰｻﾞｰID", "フリガナ", "名前", "電話番号", "郵便番号", "住所１",
        "住所２",  "Ｅメール", "一言", "その他",   "ﾊﾞｰｺｰﾄﾞ",  "フラグ",
    };
    Q_ASSERT(field >= 0 && field < kFieldCount);
    return QString::fromUtf8(kCaptions[field]);
}

const QString& clearedFlagString() {
    static const QString zeros(kFlagCount, QLatin1Char('0'));
    return zeros;
}

void RecordTable::setRecordCount(int count) {
    Q_ASSERT(count >= 0 && count <= kRecordCapacity);
    m_count = count;
    // Raising the count creates no rows; they read as empty until written.
    if (m_rows.size() > std::size_t(count)) {
        m_rows.resize(std::size_t(count));
    }
}

// The view points into the row's text, so use it before that row is next changed or removed.
QStringView RecordTable::fieldView(int row, int field) const {
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    if (std::size_t(row) >= m_rows.size()) {
        return {};
    }
    const Row& r = m_rows[std::size_t(row)];
    const auto f = std::size_t(field);
    return QStringView(r.text).sliced(r.start[f], r.end[f] - r.start[f]);
}

void RecordTable::makeOwn(Row& row) {
    QString own;
    qsizetype length = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        length += row.end[std::size_t(f)] - row.start[std::size_t(f)];
    }
    own.reserve(length);
    for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
        const qsizetype start = own.size();
        own += QStringView(row.text).sliced(row.start[f], row.end[f] - row.start[f]);
        row.start[f] = start;
        row.end[f] = own.size();
    }
    // Replaced last, because the loop still cuts the fields out of the old text.
    row.text = std::move(own);
    row.shared = false;
}

void RecordTable::setField(int row, int field, QStringView value) {
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    if (std::size_t(row) >= m_rows.size()) {
        if (value.isEmpty()) {
            return; // the row reads as empty already
        }
        m_rows.resize(std::size_t(row) + 1);
    }
    Row& r = m_rows[std::size_t(row)];
    // Splicing needs adjacent fields; in a shared text other characters may lie between them, and
    // empty fields all sit at 0.
    if (r.shared) {
        makeOwn(r);
    }
    const auto changed = std::size_t(field);
    const qsizetype oldLength = r.end[changed] - r.start[changed];
    r.text.replace(r.start[changed], oldLength, value.data(), value.size());
    r.end[changed] += value.size() - oldLength;
    // With fields "ab", "cd", "ef", writing "xyz" to the second moves its end from 4 to 5 and the
    // third from 4..6 to 5..7.
    for (std::size_t f = changed + 1; f < std::size_t(kFieldCount); ++f) {
        r.start[f] += value.size() - oldLength;
        r.end[f] += value.size() - oldLength;
    }
}

void RecordTable::appendRecord(const std::array<QStringView, kFieldCount>& fields) {
    Q_ASSERT(!isFull());
    // Fills in rows not yet materialised and drops one written past the records, so the new row
    // lands at index m_count.
    m_rows.resize(std::size_t(m_count));
    Row& r = m_rows.emplace_back();
    qsizetype length = 0;
    for (const QStringView field : fields) {
        length += field.size();
    }
    r.text.reserve(length);
    for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
        r.start[f] = r.text.size();
        r.text += fields[f];
        r.end[f] = r.text.size();
    }
    ++m_count;
}

void RecordTable::appendSharedRecord(const QString& source,
                                     const std::array<QStringView, kFieldCount>& fields) {
    Q_ASSERT(!isFull());
    m_rows.resize(std::size_t(m_count));
    Row& r = m_rows.emplace_back();
    // QString shares its data on copy, so this keeps the source's characters alive and the offsets
    // below valid.
    r.text = source;
    r.shared = true;
    for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
        // An empty view may point anywhere, or nowhere; it is an empty field at the start.
        const qsizetype start = fields[f].isEmpty() ? 0 : fields[f].data() - source.constData();
        Q_ASSERT(start >= 0 && start + fields[f].size() <= source.size());
        r.start[f] = start;
        r.end[f] = start + fields[f].size();
    }
    ++m_count;
}

void RecordTable::appendRecord(const Record& record) {
    std::array<QStringView, kFieldCount> fields;
    std::copy(record.begin(), record.end(), fields.begin());
    appendRecord(fields);
}

void RecordTable::removeRecord(int row) {
    Q_ASSERT(row >= 0 && row < m_count);
    if (std::size_t(row) < m_rows.size()) {
        m_rows.erase(m_rows.begin() + row);
    }
    // Also drops a row written just past the records, which the erase has moved down to the new
    // count.
    setRecordCount(m_count - 1);
}

} // namespace userdb
