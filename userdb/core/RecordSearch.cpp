/*
 * Searches a table's records for a text folded once in the constructor. The two directional walks
 * wrap round the table and hand each record to matchIn, which reports the first hit in field
 * order, in positions of the unfolded value. The fold buffers are reused between calls.
 */
#include "RecordSearch.h"

#include "SearchFold.h"

namespace userdb {

RecordSearch::RecordSearch(QStringView text, int field) : m_sought(searchFolded(text)), m_field(field) {
    Q_ASSERT(field == kAllFields || (field >= 0 && field < kScreenFieldCount));
}

std::optional<SearchMatch> RecordSearch::matchIn(const RecordTable& table, int record) const {
    const int first = m_field == kAllFields ? 0 : m_field;
    const int last = m_field == kAllFields ? kScreenFieldCount - 1 : m_field;
    for (int f = first; f <= last; ++f) {
        const QStringView value = table.fieldView(record, f);
        if (value.size() < m_sought.size()) {
            continue; // folding never lengthens a text
        }
        foldForSearch(value, m_folded);
        const qsizetype at = m_folded.indexOf(m_sought);
        if (at < 0) {
            continue;
        }
        // Origins are needed only for a hit, so the value is folded a second time just then.
        foldForSearch(value, m_folded, &m_origins);
        const qsizetype start = m_origins[std::size_t(at)];
        // The index can equal the folded length, so m_origins needs one entry past the last
        // character.
        return SearchMatch{record, f, start, m_origins[std::size_t(at + m_sought.size())] - start};
    }
    return std::nullopt;
}

std::optional<SearchMatch> RecordSearch::next(const RecordTable& table, int shown) const {
    const int count = table.recordCount();
    if (isEmpty() || count == 0) {
        return std::nullopt;
    }
    // Running up to count makes the shown record itself the last one tried.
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
        // C++ keeps the sign in %: with 5 records and 0 shown, step 1 gives -1, and adding 5 makes
        // it 4, the last record.
        if (auto match = matchIn(table, ((shown - step) % count + count) % count)) {
            return match;
        }
    }
    return std::nullopt;
}

} // namespace userdb
