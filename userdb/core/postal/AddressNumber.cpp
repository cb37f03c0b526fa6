#include "postal/AddressNumber.h"

#include "postal/AddressText.h"

#include <vector>

namespace userdb {

namespace {

using AddressText::halfWidth;
using AddressText::isKanjiNumeral;

bool isLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Steps 1 and 2: half-width, upper case, and the four signs taken out.
QString foldAndClose(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        c = halfWidth(c);
        if (c >= u'a' && c <= u'z') {
            c = QChar(char16_t(c.unicode() - 0x20));
        }
        if (c == u'&' || c == u'/' || c == u'・' || c == u'\uFF65' || c == u'.') {
            continue;
        }
        out.append(c);
    }
    return out;
}

// The words after which a kanji numeral is a number of the address.
bool numberWordAt(const QString& text, qsizetype at) {
    if (at >= text.size()) {
        return false;
    }
    const QChar c = text[at];
    if (c == u'丁' || c == u'番' || c == u'号' || c == u'線' || c == u'の' || c == u'ノ') {
        return true;
    }
    return c == u'地' && at + 1 < text.size() && text[at + 1] == u'割';
}

QString kanjiNumeralsAsDigits(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (!isKanjiNumeral(text[i])) {
            out.append(text[i++]);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isKanjiNumeral(text[end])) {
            ++end;
        }
        const std::optional<int> value = AddressText::kanjiNumeralValue(QStringView(text).sliced(i, end - i));
        if (value && numberWordAt(text, end)) {
            out.append(QString::number(*value));
        } else {
            out.append(QStringView(text).sliced(i, end - i));
        }
        i = end;
    }
    return out;
}

enum class Kind { Other, Digit, Hyphen, Letter, Floor };

} // namespace

QString addressNumber(QStringView addressB) {
    const QString text = kanjiNumeralsAsDigits(foldAndClose(addressB));

    // What each character is. A letter counts only alone: two or more in a row are a word.
    std::vector<Kind> kinds(std::size_t(text.size()), Kind::Other);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            kinds[std::size_t(i)] = Kind::Digit;
        } else if (c == u'-') {
            kinds[std::size_t(i)] = Kind::Hyphen;
        } else if (isLetter(c)) {
            const bool alone =
                (i == 0 || !isLetter(text[i - 1])) && (i + 1 == text.size() || !isLetter(text[i + 1]));
            if (alone) {
                kinds[std::size_t(i)] =
                    c == u'F' && i > 0 && isDigit(text[i - 1]) ? Kind::Floor : Kind::Letter;
            }
        }
    }

    // Kept characters, with one hyphen for each run of anything else before one. A floor's F
    // becomes a hyphen: before something kept it separates, at the end it goes with the trailing
    // hyphen below.
    QString kept;
    bool skipped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Kind kind = kinds[std::size_t(i)];
        if (kind == Kind::Other) {
            skipped = true;
            continue;
        }
        if (skipped) {
            kept.append(u'-');
            skipped = false;
        }
        kept.append(kind == Kind::Floor ? QChar(u'-') : text[i]);
    }

    // Hyphens joined, none at either end.
    QString joined;
    for (QChar c : kept) {
        if (c == u'-' && (joined.isEmpty() || joined.back() == u'-')) {
            continue;
        }
        joined.append(c);
    }
    if (joined.endsWith(u'-')) {
        joined.chop(1);
    }

    // A hyphen beside a letter goes. Letters that come together so stay as they are: they are
    // not a word, which the step above took out before (Japan Post's supplementary rule 5,
    // "LプラザB106" after "6-7" is "6-7LB106").
    QString number;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        if (joined[i] == u'-') {
            const bool letterBefore = i > 0 && isLetter(joined[i - 1]);
            const bool letterAfter = i + 1 < joined.size() && isLetter(joined[i + 1]);
            if (letterBefore || letterAfter) {
                continue;
            }
        }
        number.append(joined[i]);
    }
    return number;
}

} // namespace userdb
