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
    if (m_rows.size() > std::size_t(count)) {
        m_rows.resize(std::size_t(count));
    }
}

QStringView RecordTable::fieldView(int row, int field) const {
    Q_ASSERT(row >= 0 && row < kRecordCapacity && field >= 0 && field < kFieldCount);
    if (std::size_t(row) >= m_rows.size()) {
        return {};
    }
    const Row& r = m_rows[std::size_t(row)];
    const qsizetype start = field == 0 ? 0 : r.end[std::size_t(field - 1)];
    return QStringView(r.text).sliced(start, r.end[std::size_t(field)] - start);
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
    const qsizetype start = field == 0 ? 0 : r.end[std::size_t(field - 1)];
    const qsizetype oldLength = r.end[std::size_t(field)] - start;
    r.text.replace(start, oldLength, value.data(), value.size());
    for (int f = field; f < kFieldCount; ++f) {
        r.end[std::size_t(f)] += value.size() - oldLength;
    }
}

void RecordTable::appendRecord(const std::array<QStringView, kFieldCount>& fields) {
    Q_ASSERT(!isFull());
    m_rows.resize(std::size_t(m_count));
    Row& r = m_rows.emplace_back();
    qsizetype length = 0;
    for (const QStringView field : fields) {
        length += field.size();
    }
    r.text.reserve(length);
    for (int f = 0; f < kFieldCount; ++f) {
        r.text += fields[std::size_t(f)];
        r.end[std::size_t(f)] = r.text.size();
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
    setRecordCount(m_count - 1);
}

} // namespace userdb
