#pragma once

#include "records/RecordTable.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace userdb {

struct SearchMatch {
    int record = 0;
    int field = 0;       // 0 to 10
    qsizetype start = 0; // where the match stands in the field's own text
    qsizetype length = 0;
    bool operator==(const SearchMatch&) const = default;
};

// A text sought in the eleven fields of the records, or in one of them, as searchFolded()
// compares texts. The sought text is folded once; each value is folded into one buffer that
// lives as long as the search, so going through a full table allocates nothing per record.
class RecordSearch {
public:
    static constexpr int kAllFields = -1;

    explicit RecordSearch(QStringView text, int field = kAllFields);
    bool isEmpty() const { return m_sought.isEmpty(); }

    // From the record after `shown` to the last, then from the first up to `shown` itself.
    std::optional<SearchMatch> next(const RecordTable& table, int shown) const;
    // From the record before `shown` back to the first, then from the last down to `shown`.
    std::optional<SearchMatch> previous(const RecordTable& table, int shown) const;
    // The first field of `record` that holds the text, in field order.
    std::optional<SearchMatch> matchIn(const RecordTable& table, int record) const;

private:
    QString m_sought; // folded
    int m_field;
    mutable std::array<QString, kScreenFieldCount> m_values; // the fields of one record, decoded
    mutable QString m_folded;                                // the fields of one record
    mutable QString m_fieldFolded;                           // the field that holds the match
    mutable std::vector<qsizetype> m_origins;
};

} // namespace userdb
