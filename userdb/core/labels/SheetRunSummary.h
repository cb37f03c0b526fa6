#pragma once

#include "labels/SheetPrinter.h"
#include "records/RecordTable.h"

#include <QString>

#include <vector>

namespace userdb {

// Where the labels of a run went: the PDF file's path, or the printer's name.
struct RunDestination {
    bool pdf = false;
    QString where;
};

struct RunSummary {
    QString text; // lines broken by CR, as the message box takes them
    bool problems = false;
};

// The message at the end of a run: how many labels on how many pages went where, from which
// label the last sheet can still be used, and the records that came out otherwise than asked:
// left out of the run (their address does not fit their label), printed without bars.
RunSummary summarizeRun(const SheetRunReport& done, const RecordTable& table, const RunDestination& to);

// The records of `rows` as a report lists them, one a line, the first ten and how many more.
QString listedRecords(const RecordTable& table, const std::vector<int>& rows);

// The question before a run with labels that cannot be set completely: which records and why,
// and whether to go on without them (Yes) or go back (No); when they are all the run has, only
// that nothing can be printed.
QString unfitQuestion(const RecordTable& table, const std::vector<UnfitLabel>& unfit, bool noneLeft);

} // namespace userdb
