#pragma once

#include "Result.h"

#include <QString>
#include <QStringView>

namespace userdb {

class PostalDictionary;

struct DerivedBarcode {
    QString data; // the postal code's 7 digits followed directly by the address number
    QString note; // what the user should know about a result that stands, or empty
};

// The customer barcode's data for an address, by Japan Post's rules: the postal code's digits,
// then the address number taken from the part of the address after the town name that the code
// stands for (AddressNumber.h). `address1` and `address2` are the two address lines. A failure
// says, in the user's words, why no data can be made: no dictionary, a code that is not one or
// that the dictionary does not know, a code for a whole city rather than a town, an address
// that is not in the code's city. An individual office code gives the code alone.
platform::Result<DerivedBarcode> barcodeFromAddress(PostalDictionary& dictionary, QStringView postalCode,
                                                    QStringView address1, QStringView address2);

} // namespace userdb
