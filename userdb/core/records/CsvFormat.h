#pragma once

#include "records/RecordTable.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace userdb {

// How a CSV file of the records is written: UTF-8 with a byte order mark, which spreadsheet
// programs need to tell it from the system's code page, or code page 932 as the data file is.
enum class CsvEncoding { Utf8WithBom, ShiftJis };

inline constexpr int kCsvColumnCount = kScreenFieldCount + kFlagCount; // 65

// A flag's column when its caption is empty: "フラグ1" to "フラグ54".
QString csvFlagColumnName(int flag);
// The header row: the eleven field captions, then the 54 flag captions.
QStringList csvHeader(const FlagCaptions& captions);
// A column as spreadsheet programs name it: "A" to "Z", "AA"...
QString spreadsheetColumn(int column);

// A place in a file that keeps it from being read or written, for a message.
struct CsvProblem {
    qint64 order = 0; // rows first, then columns
    QString text;
};
// At most 20 places, one a line (CR), and how many more there are.
QString listProblems(std::vector<CsvProblem> problems);

} // namespace userdb
