/*
 * Converts single characters of address text and reads a run of kanji numerals as an int. digitOf
 * and unitOf tell digits from units, and both isKanjiNumeral and kanjiNumeralValue rest on them,
 * so a change there alters what counts as a numeral and how it is read.
 */
#include "postal/AddressText.h"

namespace userdb::AddressText {

namespace {

constexpr char16_t kDigits[] = u"〇一二三四五六七八九";

int digitOf(QChar c) {
    for (int d = 0; d < 10; ++d) {
        if (c == kDigits[d]) {
            return d;
        }
    }
    return -1;
}

int unitOf(QChar c) {
    return c == u'十' ? 10 : c == u'百' ? 100 : c == u'千' ? 1000 : 0;
}

} // namespace

QChar halfWidth(QChar c) {
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) {
        return QChar(char16_t(c.unicode() - 0xFEE0));
    }
    if (c == u'\u3000') {
        return u' ';
    }
    return c;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\u3000' || c == u'\t';
}

bool isKanjiNumeral(QChar c) {
    return digitOf(c) >= 0 || unitOf(c) > 0;
}

std::optional<int> kanjiNumeralValue(QStringView run) {
    if (run.isEmpty()) {
        return std::nullopt;
    }
    bool positional = true;
    for (QChar c : run) {
        if (unitOf(c) > 0) {
            positional = false;
        } else if (digitOf(c) < 0) {
            return std::nullopt;
        }
    }
    long long value = 0;
    if (positional) {
        // Nine digits reach at most 999999999, which fits an int; ten might not.
        if (run.size() > 9) {
            return std::nullopt;
        }
        for (QChar c : run) {
            value = value * 10 + digitOf(c);
        }
        return int(value);
    }
    // 千, 百 and 十 each at most once, largest first, each with at most one digit before it.
    int pending = -1, lastUnit = 10000;
    // pending is a digit waiting for its unit, or -1. In 二百五 the 2 waits, 百 makes it 200, and the
    // 5 left over is added after the loop: 205. A unit without a digit counts once, and 十百 is
    // refused because units must fall.
    for (QChar c : run) {
        if (const int unit = unitOf(c); unit > 0) {
            if (unit >= lastUnit) {
                return std::nullopt;
            }
            value += (pending < 0 ? 1 : pending) * unit;
            lastUnit = unit;
            pending = -1;
        } else if (pending >= 0) {
            return std::nullopt;
        } else {
            pending = digitOf(c);
        }
    }
    if (pending >= 0) {
        value += pending;
    }
    return int(value);
}

} // namespace userdb::AddressText
