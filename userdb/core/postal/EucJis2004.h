#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace userdb {

// EUC-JIS-2004, the encoding of the SKK dictionaries: JIS X 0213 in EUC form. ICU has no table
// for it (its "EUC-JP" is JIS X 0208 with vendor rows, and maps A1DD to U+FF0D where JIS X 0213
// has U+2212), and Windows has no iconv, so this reads tables generated at build time from the
// build machine's glibc converter EUC-JISX0213 (EucJis2004Tables.h), and reads as it does.
class EucJis2004Decoder {
public:
    // nullopt when `bytes` are not valid EUC-JIS-2004 (a cut-off sequence included).
    std::optional<QString> decode(QByteArrayView bytes) const;
};

} // namespace userdb
