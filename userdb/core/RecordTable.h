#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace userdb {

inline constexpr int kFieldCount = 12;       // fields 0 to 11 of a record
inline constexpr int kScreenFieldCount = 11; // fields 0 to 10 are typed into Text1(0) to Text1(10)
inline constexpr int kFlagField = 11;        // the record's flag string
inline constexpr int kFlagCount = 54;
inline constexpr int kRecordCapacity = 32767; // RecordCount is a 16-bit signed number

using Record = std::array<QString, kFieldCount>;
using FlagCaptions = std::array<QString, kFlagCount>;

// The caption of field 0 to 10 as its label shows it; "フラグ" for the flag string.
QString fieldCaption(int field);

// 54 "0": what a flag string shorter than 54 characters becomes wherever it is met.
const QString& clearedFlagString();
// A flag string shorter than 54 characters is replaced whole, not filled up.
inline void normalizeFlagString(QString& flags) {
    if (flags.size() < kFlagCount) {
        flags = clearedFlagString();
    }
}
// Only a "1" sets a flag; characters past the 54th do not count.
inline bool flagIsSet(const QString& flags, int flag) {
    return flag < flags.size() && flags[flag] == QLatin1Char('1');
}

// UserTable: 12 text fields by 32767 rows, rows 0 to recordCount() - 1 being the records. Every
// row from recordCount() upward reads as empty; rows are only materialised once written, so an
// empty table costs nothing and a delete moves only the rows that exist. A row keeps its twelve
// fields in one text, one allocation instead of twelve; rows read from a file share the file's
// decoded text until they are first written, so a full table loads with no copy at all.
class RecordTable {
public:
    int recordCount() const { return m_count; }
    bool isFull() const { return m_count >= kRecordCapacity; }
    // Lowering the count empties the rows given up.
    void setRecordCount(int count);

    QString field(int row, int field) const { return fieldView(row, field).toString(); }
    QStringView fieldView(int row, int field) const;
    // Any row below the capacity may be written, also the one just past the records (a new
    // record is shown, and so written, before it is counted).
    void setField(int row, int field, QStringView value);

    // For the reader: the next record in row recordCount().
    void appendRecord(const std::array<QStringView, kFieldCount>& fields);
    void appendRecord(const Record& record);
    // The same without a copy: every field is a view into `source`, which the row keeps alive.
    void appendSharedRecord(const QString& source, const std::array<QStringView, kFieldCount>& fields);
    void reserve(int records) { m_rows.reserve(std::size_t(std::min(records, kRecordCapacity))); }
    // Rows after `row` move down by one and the count drops by one; the row past the new last
    // record is empty again.
    void removeRecord(int row);

private:
    struct Row {
        QString text; // the fields one after the other, or the text a read row shares
        std::array<qsizetype, kFieldCount> start{};
        std::array<qsizetype, kFieldCount> end{};
        bool shared = false; // its fields stand apart in a text it shares with other rows
    };
    static void makeOwn(Row& row);
    std::vector<Row> m_rows; // rows past its end are empty
    int m_count = 0;
};

} // namespace userdb
