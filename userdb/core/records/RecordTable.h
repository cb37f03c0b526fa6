#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace userdb {

// The twelve fields of a record, in the order of the data file's line and of Text1(0) to
// Text1(10); loops over every field still count with an int from 0 to kFieldCount - 1.
enum class Field : int {
    UserId,     // "ﾕｰｻﾞｰID"
    Reading,    // "フリガナ"
    Name,       // "名前"
    Phone,      // "電話番号"
    PostalCode, // "郵便番号"
    Address1,   // "住所１"
    Address2,   // "住所２"
    Mail,       // "Ｅメール"
    Remark,     // "一言"
    Other,      // "その他"
    Barcode,    // "ﾊﾞｰｺｰﾄﾞ": the customer barcode's data
    Flags,      // the 54 flags, "0" or "1" each; not typed into a Text1 box
};
constexpr int fieldIndex(Field f) {
    return static_cast<int>(f);
}

inline constexpr int kFieldCount = 12;                             // fields 0 to 11 of a record
inline constexpr int kScreenFieldCount = fieldIndex(Field::Flags); // typed into Text1(0) to Text1(10)
inline constexpr int kFlagCount = 54;
inline constexpr int kRecordCapacity = 32767; // RecordCount is a 16-bit signed number

// A record's twelve texts, read by position or by Field.
struct Record : std::array<QString, kFieldCount> {
    using std::array<QString, kFieldCount>::operator[];
    QString& operator[](Field f) { return (*this)[std::size_t(fieldIndex(f))]; }
    const QString& operator[](Field f) const { return (*this)[std::size_t(fieldIndex(f))]; }
};
using FlagCaptions = std::array<QString, kFlagCount>;

// The caption of field 0 to 10 as its label shows it; "フラグ" for the flag string.
QString fieldCaption(int field);
inline QString fieldCaption(Field field) {
    return fieldCaption(fieldIndex(field));
}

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

class RecordTable;
// A new database: the one record, with every field empty and no flag set, that an empty data
// file is shown as. Records taken in from elsewhere take its place rather than follow it.
bool isOneEmptyRecord(const RecordTable& table);

// UserTable: 12 text fields by 32767 rows, rows 0 to recordCount() - 1 being the records. Every
// row from recordCount() upward reads as empty; rows are only materialised once written, so an
// empty table costs nothing and a delete moves only the rows that exist.
//
// A row read from the data file stays the file's own bytes until it is first changed: the table
// keeps the file and each such row the places of its twelve values in it, decoded only when a
// field is asked for. So a full table costs little more than its file, and a save copies those
// rows as they were read. A row that is written keeps its twelve fields in one text of its own.
class RecordTable {
public:
    int recordCount() const { return m_count; }
    bool isFull() const { return m_count >= kRecordCapacity; }
    // Lowering the count empties the rows given up.
    void setRecordCount(int count);

    // An empty database is one empty record (isOneEmptyRecord): a table without records (a new
    // or empty data file, the only record deleted) gets that one.
    void ensureOneRecord() {
        if (m_count == 0) {
            setRecordCount(1);
        }
    }

    QString field(int row, int field) const;
    QString field(int row, Field f) const { return field(row, fieldIndex(f)); }
    // The same without an allocation of its own: the view is into the row or into `scratch`,
    // valid until either changes. For going through many fields (a search, the writer).
    QStringView field(int row, int field, QString& scratch) const;
    // For readers of every field of many rows (the search): a length the field's text never
    // exceeds, and the text itself written to `out`, which has room for that many characters;
    // gives the text's length. Neither makes a string.
    qsizetype fieldBound(int row, int field) const;
    qsizetype fieldInto(int row, int field, char16_t* out) const;
    // Any row below the capacity may be written, also the one just past the records (a new
    // record is shown, and so written, before it is counted). Writing a field the value it has
    // changes nothing, so a row read from the file and stored back unchanged stays as read.
    void setField(int row, int field, QStringView value);
    void setField(int row, Field f, QStringView value) { setField(row, fieldIndex(f), value); }

    void appendRecord(const std::array<QStringView, kFieldCount>& fields);
    void appendRecord(const Record& record);
    void reserve(int records) { m_rows.reserve(std::size_t(std::min(records, kRecordCapacity))); }
    // Rows after `row` move down by one and the count drops by one; the row past the new last
    // record is empty again.
    void removeRecord(int row);

    // For the reader: the file's bytes (code page 932, already checked), which the rows appended
    // by appendFileRecord() point into. Set once, on an empty table.
    void setFileBytes(QByteArray bytes);
    // The next record, as the file has it: the record's line is `" ` + value + `"` twelve times
    // with commas between and CR LF after, value f standing at [start[f], end[f]) of the bytes.
    void appendFileRecord(const std::array<qsizetype, kFieldCount>& start,
                          const std::array<qsizetype, kFieldCount>& end);
    // For the writer: the row's line in the file, CR LF included, while the row is as read.
    std::optional<QByteArrayView> fileLine(int row) const;

private:
    struct Row {
        // Where each field starts, and where the last one ends. While `asRead`, in the file's
        // bytes, a field ending 4 bytes before the next starts (`","` and the space between);
        // otherwise in `text`, a field ending where the next starts.
        std::array<quint32, kFieldCount + 1> bound{};
        bool asRead = false;
        QString text;

        qsizetype start(int f) const { return bound[std::size_t(f)]; }
        qsizetype end(int f) const {
            return f == kFieldCount - 1 ? bound[kFieldCount] : bound[std::size_t(f) + 1] - (asRead ? 4 : 0);
        }
    };
    QByteArrayView fileBytes(const Row& row, int field) const;
    void makeOwn(Row& row) const;
    QByteArray m_file;
    std::vector<Row> m_rows; // rows past its end are empty
    int m_count = 0;
};

} // namespace userdb
