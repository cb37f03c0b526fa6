#pragma once

#include "records/CsvFormat.h"
#include "records/RecordTable.h"

#include "Result.h"

#include <QByteArray>

namespace userdb {

// All records as CSV: the header row of csvHeader(), then one row per record with the eleven
// fields and the 54 flags as "0" and "1"; RFC 4180 quoting (only a value holding a comma, a
// quote, a line end or a space at either end is quoted), CR LF after every row. In code page
// 932, values it cannot hold are refused, every one named, before any byte is made.
platform::Result<QByteArray> exportCsv(const RecordTable& table, const FlagCaptions& captions,
                                       CsvEncoding encoding);

} // namespace userdb
