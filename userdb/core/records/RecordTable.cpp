/*
 * Stores the records as rows in one of two states: as read, with bounds that point into the shared
 * file bytes and are decoded on each request, or own, with bounds into the row's single text. The
 * first real change through setField() takes a row from the first state to the second, and nothing
 * takes it back. The row vector may be shorter than the record count, so readers check its size
 * and give an empty value beyond it. When loading, setFileBytes() has to come before
 * appendFileRecord(), whose bounds are offsets into those bytes.
 */
#include "records/RecordTable.h"

#include <algorithm>

#include "ShiftJis.h"

#include <QtGlobal>

#include <climits>
#include <cstdint>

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

bool isOneEmptyRecord(const RecordTable& table) {
    if (table.recordCount() != 1) {
        return false;
    }
    for (int f = 0; f < kScreenFieldCount; ++f) {
        if (!table.field(0, f).isEmpty()) {
            return false;
        }
    }
    // Tested by content, not length: a row never written reads as "" here and a cleared one as 54
    // zeros, and both pass.
    return !table.field(0, Field::Flags).contains(u'1');
}

void RecordTable::setRecordCount(int count) {
    Q_ASSERT(count >= 0 && count <= kRecordCapacity);
    m_count = count;
    // Raising the count creates no rows, since missing ones read as empty; a row already written
    // just past the old count becomes a record with what it holds.
    if (m_rows.size() > std::size_t(count)) {
        m_rows.resize(std::size_t(count));
    }
}

QByteArrayView RecordTable::fileBytes(const Row& row, int field) const {
    return QByteArrayView(m_file.constData() + row.start(field), row.end(field) - row.start(field));
}

QStringView RecordTable::field(int row, int field, QString& scratch) const {
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    if (std::size_t(row) >= m_rows.size()) {
        return {};
    }
    const Row& r = m_rows[std::size_t(row)];
    if (r.asRead) {
        const bool ok = platform::ShiftJis::decode(fileBytes(r, field), scratch);
        Q_ASSERT(ok); // the reader checked the whole file
        Q_UNUSED(ok);
        return scratch;
    }
    return QStringView(r.text).sliced(r.start(field), r.end(field) - r.start(field));
}

qsizetype RecordTable::fieldBound(int row, int field) const {
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    if (std::size_t(row) >= m_rows.size()) {
        return 0;
    }
    const Row& r = m_rows[std::size_t(row)];
    return r.end(field) - r.start(field); // bytes as read, never fewer than their characters
}

qsizetype RecordTable::fieldInto(int row, int field, char16_t* out) const {
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    if (std::size_t(row) >= m_rows.size()) {
        return 0;
    }
    const Row& r = m_rows[std::size_t(row)];
    if (r.asRead) {
        return platform::ShiftJis::decodeInto(fileBytes(r, field), out); // the reader checked them
    }
    const qsizetype length = r.end(field) - r.start(field);
    std::copy_n(reinterpret_cast<const char16_t*>(r.text.constData()) + r.start(field), length, out);
    return length;
}

QString RecordTable::field(int row, int field) const {
    QString scratch;
    const QStringView view = this->field(row, field, scratch);
    // Equal addresses mean the field was decoded into scratch, which is returned as it is; a view
    // into the row's own text has to be copied.
    return view.data() == scratch.constData() ? scratch : view.toString();
}

void RecordTable::makeOwn(Row& row) const {
    std::array<QString, kFieldCount> fields;
    qsizetype length = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        const bool ok = platform::ShiftJis::decode(fileBytes(row, f), fields[std::size_t(f)]);
        Q_ASSERT(ok);
        Q_UNUSED(ok);
        length += fields[std::size_t(f)].size();
    }
    row.text.clear();
    row.text.reserve(length);
    for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
        row.bound[f] = quint32(row.text.size());
        row.text += fields[f];
    }
    row.bound[kFieldCount] = quint32(row.text.size());
    // Cleared only after the decoding above: end() takes off the 4 separator bytes only while this
    // is set, so clearing it sooner would pull them into the values.
    row.asRead = false;
}

void RecordTable::setField(int row, int field, QStringView value) {
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    if (std::size_t(row) >= m_rows.size()) {
        if (value.isEmpty()) {
            return; // the row reads as empty already
        }
        // Creates the skipped rows too, each empty, but leaves the record count alone.
        m_rows.resize(std::size_t(row) + 1);
    }
    Row& r = m_rows[std::size_t(row)];
    if (r.asRead) {
        QString scratch;
        if (this->field(row, field, scratch) == value) {
            return; // stored back unchanged: the row stays the file's bytes
        }
        makeOwn(r);
    }
    const qsizetype oldLength = r.end(field) - r.start(field);
    Q_ASSERT(r.text.size() - oldLength + value.size() <= qsizetype(UINT32_MAX));
    r.text.replace(r.start(field), oldLength, value.data(), value.size());
    // Only the bounds after this field move, the final end included. Replacing 5 characters by 3
    // gives a shift of 2^32 - 2, and a bound of 20 wraps round to 18.
    const auto shift = quint32(value.size() - oldLength); // modulo 2^32, as the bounds are
    for (std::size_t f = std::size_t(field) + 1; f <= std::size_t(kFieldCount); ++f) {
        r.bound[f] += shift;
    }
}

void RecordTable::appendRecord(const std::array<QStringView, kFieldCount>& fields) {
    Q_ASSERT(!isFull());
    // Makes the new row land at index m_count: it adds empty rows where the vector is short and
    // drops a row written past the records but not yet counted.
    m_rows.resize(std::size_t(m_count));
    Row& r = m_rows.emplace_back();
    qsizetype length = 0;
    for (const QStringView field : fields) {
        length += field.size();
    }
    Q_ASSERT(length <= qsizetype(UINT32_MAX));
    r.text.reserve(length);
    for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
        r.bound[f] = quint32(r.text.size());
        r.text += fields[f];
    }
    r.bound[kFieldCount] = quint32(r.text.size());
    ++m_count;
}

void RecordTable::appendRecord(const Record& record) {
    std::array<QStringView, kFieldCount> fields;
    std::copy(record.begin(), record.end(), fields.begin());
    appendRecord(fields);
}

void RecordTable::setFileBytes(QByteArray bytes) {
    // Rows hold offsets into these bytes, so replacing them under existing rows would make those
    // read the wrong places; the size limit keeps each offset within 32 bits.
    Q_ASSERT(m_rows.empty() && bytes.size() <= qsizetype(UINT32_MAX));
    m_file = std::move(bytes);
}

void RecordTable::appendFileRecord(const std::array<qsizetype, kFieldCount>& start,
                                   const std::array<qsizetype, kFieldCount>& end) {
    Q_ASSERT(!isFull());
    m_rows.resize(std::size_t(m_count));
    Row& r = m_rows.emplace_back();
    r.asRead = true;
    for (std::size_t f = 0; f < std::size_t(kFieldCount); ++f) {
        Q_ASSERT(start[f] >= 2 && start[f] <= end[f] && end[f] + 3 <= m_file.size());
        Q_ASSERT(f == 0 || end[f - 1] + 4 == start[f]);
        // Ends are not stored, as end() derives them from the next start. With "ab" as first value
        // of a line at offset 0, the starts are 2 and 8, and 8 - 4 gives the end, 4.
        r.bound[f] = quint32(start[f]);
    }
    r.bound[kFieldCount] = quint32(end[kFieldCount - 1]);
    ++m_count;
}

std::optional<QByteArrayView> RecordTable::fileLine(int row) const {
    // A changed row or one never created has no line in the file, so the caller must build it from
    // the fields.
    if (std::size_t(row) >= m_rows.size() || !m_rows[std::size_t(row)].asRead) {
        return std::nullopt;
    }
    const Row& r = m_rows[std::size_t(row)];
    // From the opening mark of the first item to the line end after the closing mark of the last.
    const qsizetype from = r.start(0) - 2;
    return QByteArrayView(m_file.constData() + from, r.end(kFieldCount - 1) + 3 - from);
}

void RecordTable::removeRecord(int row) {
    Q_ASSERT(row >= 0 && row < m_count);
    if (std::size_t(row) < m_rows.size()) {
        m_rows.erase(m_rows.begin() + row);
    }
    // Has to follow the erase: an uncounted row past the records has moved down to the new count's
    // index, and this cuts it off. If the removed row was never created, only the count changes.
    setRecordCount(m_count - 1);
}

} // namespace userdb
