#pragma once

#include "records/RecordTable.h"

#include <QString>

#include <vector>

namespace userdb {

class PostalDictionary;

// 「バーコードを一括作成」: what Japan Post's rules give for the barcode data of many records, shown
// before anything changes.
struct BarcodePlan {
    struct Change {
        int record = 0;
        QString data; // what the rules give
        QString note; // what the user should check, or empty
    };
    struct Problem {
        int record = 0;
        QString reason;
    };
    std::vector<Change> fills;    // records whose barcode data is empty
    std::vector<Change> differs;  // records whose stored data is not what the rules give now
    std::vector<Problem> refused; // records whose data cannot be derived (empty ones, and stored
                                  // ones when they are to be made again), and why
    int same = 0;                 // stored data that the rules give again
};

// The plan for `rows` of `table`. With `remakeDiffering` the records with stored data are derived
// too, and those the rules cannot derive any more are listed with the empty ones.
BarcodePlan planBarcodes(PostalDictionary& dictionary, const RecordTable& table, const std::vector<int>& rows,
                         bool remakeDiffering);

// Puts the plan's data into the table: the empty ones, and the differing ones with
// `remakeDiffering`. Returns how many records changed.
int applyBarcodePlan(RecordTable& table, const BarcodePlan& plan, bool remakeDiffering);

// The plan as the dialog shows it: how many are filled, how many differ, which cannot be derived
// and why.
QString describeBarcodePlan(const RecordTable& table, const BarcodePlan& plan, bool remakeDiffering);

} // namespace userdb
