#include "labels/PlainNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace userdb {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

double numericValue(QStringView text) {
    return finiteNumericValue(text).value_or(0);
}

std::optional<double> finiteNumericValue(QStringView text) {
    std::string number;
    bool seenNonZeroBeforePoint = false;
    bool seenDigit = false;
    bool seenPoint = false;
    for (const QChar c : text) {
        if (isBlank(c)) {
            continue;
        }
        if (number.empty() && (c == u'+' || c == u'-')) {
            number += char(c.unicode());
        } else if (isDigit(c)) {
            number += char(c.unicode());
            seenDigit = true;
            seenNonZeroBeforePoint = seenNonZeroBeforePoint || (!seenPoint && c != u'0');
        } else if (c == u'.' && !seenPoint) {
            number += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) {
        return 0;
    }
    double value = 0;
    // from_chars takes no leading '+'; it is locale-independent, unlike strtod.
    const char* first = number.data() + (number.front() == '+' ? 1 : 0);
    if (std::from_chars(first, number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
        // Out of range either way: too large with a digit other than 0 before the point, too small
        // to be told from 0 otherwise.
        if (seenNonZeroBeforePoint) {
            return std::nullopt;
        }
        return 0.0;
    }
    return value == 0 ? 0 : value; // no "-0"
}

QString plainDecimal(double value) {
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    // 15 significant digits in scientific form, then the decimal point put where the exponent
    // says, so that neither an exponent nor padding zeros reach the user.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string scientific(buffer);
    const std::size_t ePos = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, ePos - 2);
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int pointAt = exponent + 1; // digits before the decimal point
    std::string plain;
    if (pointAt <= 0) {
        plain = "0." + std::string(std::size_t(-pointAt), '0') + digits;
    } else if (std::size_t(pointAt) >= digits.size()) {
        plain = digits + std::string(std::size_t(pointAt) - digits.size(), '0');
    } else {
        plain = digits.substr(0, std::size_t(pointAt)) + "." + digits.substr(std::size_t(pointAt));
    }
    return QString::fromLatin1((value < 0 ? "-" : "") + plain);
}

} // namespace userdb
