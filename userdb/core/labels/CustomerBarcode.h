#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace userdb {

// The design's encoder `CustomerBarcode`: the Japan Post customer barcode of `data` (postal code followed by
// the address number) as a bar sequence of "1" (long bar), "2" (upper half bar), "3" (lower half bar) and "4"
// (timing bar): start code, 20 data positions, check symbol, stop code, 67 bars in all. nullopt when a
// character within the first 20 positions is not one the barcode can carry; the data is taken
// exactly as given, with no trimming, case folding or width conversion.
std::optional<QString> encodeCustomerBarcode(QStringView data);

} // namespace userdb
