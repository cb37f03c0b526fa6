#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace userdb {

// The seven digits of a postal code as a user types it: "100-0013", "1000013", full-width
// digits and hyphen ("１００－００１３"), with blanks or a leading "〒" around it. nullopt for
// anything else.
std::optional<QString> postalCodeDigits(QStringView typed);

// "100-0013" for the digits "1000013".
QString postalCodeForDisplay(QStringView digits);

} // namespace userdb
