#pragma once

#include "labels/AddressLabel.h"
#include "records/RecordTable.h"

#include <QStringList>

#include <array>
#include <vector>

namespace userdb {

// Which records a mailing goes to.
struct RecordSelection {
    int flag = -1;               // 0 to 53: only records with this flag set; -1: every record
    bool postalCodeOnly = false; // only records whose postal code is filled in
};

// The rows of `table` that `selection` chooses, in the table's order.
std::vector<int> selectedRecords(const RecordTable& table, const RecordSelection& selection);

// For each flag, how many records choosing it would select.
std::array<int, kFlagCount> flagCounts(const RecordTable& table, bool postalCodeOnly);

// The e-mail addresses of `rows`, one each, blanks around them trimmed, without empty ones and
// without repeating an address already listed (compared without regard to case), in the rows'
// order.
QStringList mailingList(const RecordTable& table, const std::vector<int>& rows);

// What the label of `row` says.
LabelText labelTextOf(const RecordTable& table, int row);

// A record as a report names it: its number from 1 and its name.
QString recordName(const RecordTable& table, int row);

} // namespace userdb
