#include "postal/PostalCode.h"

namespace userdb {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\u3000' || c == u'\t';
}

// Hyphen-minus, its full-width form, the minus sign and the hyphen: what an input method gives
// for the key "-" in the modes a postal code is typed in.
bool isHyphen(QChar c) {
    return c == u'-' || c == u'\uFF0D' || c == u'\u2212' || c == u'\u2010' || c == u'\u30FC';
}

int digitValue(QChar c) {
    if (c >= u'0' && c <= u'9') {
        return c.unicode() - u'0';
    }
    if (c >= u'\uFF10' && c <= u'\uFF19') {
        return c.unicode() - 0xFF10;
    }
    return -1;
}

} // namespace

std::optional<QString> postalCodeDigits(QStringView typed) {
    qsizetype begin = 0, end = typed.size();
    while (begin < end && isBlank(typed[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(typed[end - 1])) {
        --end;
    }
    if (begin < end && typed[begin] == u'〒') {
        ++begin;
        while (begin < end && isBlank(typed[begin])) {
            ++begin;
        }
    }
    QString digits;
    int hyphenAt = -1;
    for (qsizetype i = begin; i < end; ++i) {
        const int d = digitValue(typed[i]);
        if (d >= 0) {
            digits.append(QChar(u'0' + d));
        } else if (isHyphen(typed[i]) && hyphenAt < 0) {
            hyphenAt = int(digits.size());
        } else {
            return std::nullopt;
        }
    }
    if (digits.size() != 7 || (hyphenAt >= 0 && hyphenAt != 3)) {
        return std::nullopt;
    }
    return digits;
}

QString postalCodeForDisplay(QStringView digits) {
    return digits.first(3).toString() + u'-' + digits.sliced(3).toString();
}

} // namespace userdb
