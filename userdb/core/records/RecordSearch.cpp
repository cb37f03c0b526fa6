#include "records/RecordSearch.h"

#include "records/SearchFold.h"

#include <array>

namespace userdb {

RecordSearch::RecordSearch(QStringView text, int field) : m_sought(searchFolded(text)), m_field(field) {
    m_sought.remove(QChar(0xFFFF)); // not a character: it stands between fields in the search
    Q_ASSERT(field == kAllFields || (field >= 0 && field < kScreenFieldCount));
}

std::optional<SearchMatch> RecordSearch::matchIn(const RecordTable& table, int record) const {
    // The record's fields folded one after the other into one buffer, a character between them
    // that no typed text holds, and one search over it: a search call and a buffer per field
    // would cost more than the folding.
    constexpr char16_t kBetweenFields = 0xFFFF;
    const int first = m_field == kAllFields ? 0 : m_field;
    const int last = m_field == kAllFields ? kScreenFieldCount - 1 : m_field;
    qsizetype room = 0;
    for (int f = first; f <= last; ++f) {
        room += table.fieldBound(record, f) + 1;
    }
    if (room - (last - first + 1) < m_sought.size()) {
        return std::nullopt; // folding never lengthens a text
    }
    // Each field is decoded straight into the buffer and folded where it stands: folding writes
    // no further than it has read.
    m_folded.resize(room);
    char16_t* const buffer = reinterpret_cast<char16_t*>(m_folded.data());
    std::array<qsizetype, kScreenFieldCount + 1> starts{};
    qsizetype length = 0;
    for (int f = first; f <= last; ++f) {
        starts[std::size_t(f)] = length;
        const qsizetype decoded = table.fieldInto(record, f, buffer + length);
        length += foldInto(QStringView(buffer + length, decoded), buffer + length);
        buffer[length++] = kBetweenFields;
    }
    const qsizetype at = QStringView(buffer, length).indexOf(m_sought);
    if (at < 0) {
        return std::nullopt;
    }
    int f = last;
    while (starts[std::size_t(f)] > at) {
        --f;
    }
    const QStringView value = table.field(record, f, m_values[std::size_t(f)]);
    foldForSearch(value, m_fieldFolded, &m_origins);
    const qsizetype inField = at - starts[std::size_t(f)];
    const qsizetype start = m_origins[std::size_t(inField)];
    return SearchMatch{record, f, start, m_origins[std::size_t(inField + m_sought.size())] - start};
}

std::optional<SearchMatch> RecordSearch::next(const RecordTable& table, int shown) const {
    const int count = table.recordCount();
    if (isEmpty() || count == 0) {
        return std::nullopt;
    }
    for (int step = 1; step <= count; ++step) {
        if (auto match = matchIn(table, (shown + step) % count)) {
            return match;
        }
    }
    return std::nullopt;
}

std::optional<SearchMatch> RecordSearch::previous(const RecordTable& table, int shown) const {
    const int count = table.recordCount();
    if (isEmpty() || count == 0) {
        return std::nullopt;
    }
    for (int step = 1; step <= count; ++step) {
        if (auto match = matchIn(table, ((shown - step) % count + count) % count)) {
            return match;
        }
    }
    return std::nullopt;
}

} // namespace userdb
