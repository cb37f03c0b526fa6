/*
 * Turns the record table into what a mailing needs: the rows chosen, the number of records per
 * flag, the e-mail list and the label texts. Choosing and counting share the same two tests,
 * hasFlag() and hasPostalCode(), so a flag's count equals the number of rows that selecting it
 * gives. The table is only read.
 */
#include "labels/LabelSelection.h"

#include <QSet>

namespace userdb {

namespace {

// Blanks alone (half-width, full-width or ideographic) do not fill a postal code in.
bool hasPostalCode(const RecordTable& table, int row) {
    return !table.field(row, Field::PostalCode).trimmed().isEmpty();
}

// A flag string shorter than 54 characters counts as all flags cleared, as on screen.
bool hasFlag(const RecordTable& table, int row, int flag) {
    const QString flags = table.field(row, Field::Flags);
    // The length is tested first, since indexing a shorter string would reach past its end; `flag`
    // must lie in 0 to 53.
    return flags.size() >= kFlagCount && flags[flag] == QLatin1Char('1');
}

} // namespace

std::vector<int> selectedRecords(const RecordTable& table, const RecordSelection& selection) {
    std::vector<int> rows;
    for (int row = 0; row < table.recordCount(); ++row) {
        if (selection.flag >= 0 && !hasFlag(table, row, selection.flag)) {
            continue;
        }
        if (selection.postalCodeOnly && !hasPostalCode(table, row)) {
            continue;
        }
        rows.push_back(row);
    }
    return rows;
}

std::array<int, kFlagCount> flagCounts(const RecordTable& table, bool postalCodeOnly) {
    std::array<int, kFlagCount> counts{};
    for (int row = 0; row < table.recordCount(); ++row) {
        if (postalCodeOnly && !hasPostalCode(table, row)) {
            continue;
        }
        // A record with three flags set raises three counts, so the counts may add up to more than
        // the records.
        for (int flag = 0; flag < kFlagCount; ++flag) {
            if (hasFlag(table, row, flag)) {
                ++counts[std::size_t(flag)];
            }
        }
    }
    return counts;
}

QStringList mailingList(const RecordTable& table, const std::vector<int>& rows) {
    QStringList addresses;
    QSet<QString> seen;
    for (const int row : rows) {
        const QString address = table.field(row, Field::Mail).trimmed();
        if (address.isEmpty()) {
            continue;
        }
        // The folded text only serves the comparison; the list keeps the first spelling met.
        const QString key = address.toCaseFolded();
        if (!seen.contains(key)) {
            seen.insert(key);
            addresses << address;
        }
    }
    return addresses;
}

LabelText labelTextOf(const RecordTable& table, int row) {
    return {table.field(row, Field::PostalCode), table.field(row, Field::Address1),
            table.field(row, Field::Address2), table.field(row, Field::Name),
            table.field(row, Field::Barcode)};
}

QString recordName(const RecordTable& table, int row) {
    const QString name = table.field(row, Field::Name).trimmed();
    // The name goes in last, so a "%1" inside it is not taken for a place to fill.
    return name.isEmpty() ? QStringLiteral("%1 番目のレコード").arg(row + 1)
                          : QStringLiteral("%1 番目のレコード（%2）").arg(row + 1).arg(name);
}

} // namespace userdb
