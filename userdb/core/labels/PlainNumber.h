#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace userdb {

// The numeric value of a typed text: its leading decimal number (optional sign, digits, optional
// decimal point with fraction digits), with blanks anywhere in it ignored; 0 when the text does
// not begin with a number ("2.5mm" is 2.5, "abc" and "" are 0).
double numericValue(QStringView text);

// The same, or nothing when the number is too large for a double ("9" typed 400 times), which
// numericValue() would give as 0. A number too small to tell from 0 is 0.
std::optional<double> finiteNumericValue(QStringView text);

// `value` in plain decimal as the program shows numbers to the user: no exponent, no leading or
// trailing zeros, no trailing decimal point, at most 15 significant digits (5, 51.5, 0, -3).
QString plainDecimal(double value);

} // namespace userdb
