/*
 * Holds the records as a count and a list of stored rows that may be shorter than the count. Rows
 * past the end of the list read as empty, so raising the count stores nothing, and a row is
 * created only when a non-empty value is set in it. Lowering the count drops the stored rows
 * beyond it.
 */
#include "RecordTable.h"

#include <QtGlobal>

namespace userdb {

QString fieldCaption(int field)
{
    static const char* const kCaptions[kFieldCount] = {
        "ﾕｰｻﾞｰID", "フリガナ", "名前", "電話番号", "郵便番号", "住所１",
        "住所２",   "Ｅメール", "一言", "その他",   "ﾊﾞｰｺｰﾄﾞ", "フラグ",
    };
    Q_ASSERT(field >= 0 && field < kFieldCount);
    return QString::fromUtf8(kCaptions[field]);
}

const QString& clearedFlagString()
{
    static const QString zeros(kFlagCount, QLatin1Char('0'));
    return zeros;
}

void RecordTable::setRecordCount(int count)
{
    Q_ASSERT(count >= 0 && count <= kRecordCapacity);
    m_count = count;
    if (m_rows.size() > std::size_t(count)) {
        m_rows.resize(std::size_t(count));
    }
}

const QString& RecordTable::field(int row, int field) const
{
    static const QString empty;
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    return std::size_t(row) < m_rows.size() ? m_rows[std::size_t(row)][std::size_t(field)] : empty;
}

void RecordTable::setField(int row, int field, QString value)
{
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    if (std::size_t(row) >= m_rows.size()) {
        if (value.isEmpty()) {
            return; // the row reads as empty already
        }
        m_rows.resize(std::size_t(row) + 1);
    }
    m_rows[std::size_t(row)][std::size_t(field)] = std::move(value);
}

void RecordTable::appendRecord(Record record)
{
    Q_ASSERT(!isFull());
    // Brings the list to exactly m_count rows, so that the record lands at that index: with a
    // count of 3 and one stored row, two empty rows are added and the record becomes row 3.
    m_rows.resize(std::size_t(m_count));
    m_rows.push_back(std::move(record));
    ++m_count;
}

void RecordTable::removeRecord(int row)
{
    Q_ASSERT(row >= 0 && row < m_count);
    if (std::size_t(row) < m_rows.size()) {
        m_rows.erase(m_rows.begin() + row);
    }
    setRecordCount(m_count - 1);
}

} // namespace userdb
