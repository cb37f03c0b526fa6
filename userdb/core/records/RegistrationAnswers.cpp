/*
 * Normalizes single form answers, such as IDs, phone numbers, mail addresses and amounts, into the
 * text a record holds. Most of the functions fold to half width first, so that one pattern or word
 * list serves both widths. For IDs, phones and mail, the import takes labels off with withoutLabel
 * and asks meansNoAnswer before the field's own clean-up. Nothing is kept between calls but
 * constant patterns and words.
 */
#include "records/RegistrationAnswers.h"

#include "postal/AddressText.h"

#include <QRegularExpression>

#include <algorithm>

namespace userdb {

namespace {

bool isDashLike(QChar c) {
    return QStringView(u"-－−‐ー―ｰ–—‒").contains(c);
}

// The ASCII bound is needed because isLetterOrNumber also accepts kana: without it "タワー3" would
// become "タワ-3".
bool isAsciiLetterOrDigit(QChar c) {
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

} // namespace

// Gives one character for each one read, so an index into the result also fits the input;
// withoutLabel depends on this.
QString halfWidthText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        out += AddressText::halfWidth(c);
    }
    return out;
}

QString withHyphens(QStringView text) {
    QString out = text.toString();
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] == u'-' || !isDashLike(out[i])) {
            continue;
        }
        // Blanks are skipped for the test but stay in the text: "03 ー 1234" becomes "03 - 1234".
        qsizetype before = i - 1, after = i + 1;
        while (before >= 0 && AddressText::isBlank(out[before])) {
            --before;
        }
        while (after < out.size() && AddressText::isBlank(out[after])) {
            ++after;
        }
        // The null character standing in past either end fails both tests, so a leading or
        // trailing dash is kept.
        const QChar b = before >= 0 ? AddressText::halfWidth(out[before]) : QChar();
        const QChar a = after < out.size() ? AddressText::halfWidth(out[after]) : QChar();
        if ((isAsciiLetterOrDigit(b) || b == u')') && (isAsciiLetterOrDigit(a) || a == u'(')) {
            out[i] = u'-';
        }
    }
    return out;
}

QString firstMailAddress(QStringView text) {
    // Phones of docomo and au long gave out addresses with dots in a row or before the "@",
    // which RFC 5322 only allows quoted.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"\\s@]+)\"@"));
    static const QRegularExpression address(
        QStringLiteral("[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+"));
    // The quotes must go before matching, since the address pattern accepts none directly before
    // the "@".
    const QString folded = halfWidthText(text).replace(quoted, QStringLiteral("\\1@"));
    const QRegularExpressionMatch m = address.match(folded);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString mailAddressIn(QStringView answer) {
    if (QString address = firstMailAddress(answer); !address.isEmpty()) {
        return address;
    }
    const QString folded = halfWidthText(answer);
    QString out;
    for (QChar c : folded) {
        if (!AddressText::isBlank(c)) {
            out += c;
        }
    }
    return out;
}

bool meansNoAnswer(QStringView answer) {
    QString folded = halfWidthText(answer).trimmed();
    // Closing marks come off one by one, since the list is compared with the whole answer: "なし。。"
    // becomes "なし".
    while (!folded.isEmpty() && QStringView(u"。.、,！!").contains(folded.back())) {
        folded.chop(1);
    }
    static const QStringList none =
        QStringLiteral(
            "なし 無し ナシ ない 無い 無 特になし ありません 有りません 持っていません もっていません "
            "持ってません 持っていない 未取得 新規 初めて 初めてです はじめて 初回 none n/a")
            .split(u' ');
    if (none.contains(folded, Qt::CaseInsensitive)) {
        return true;
    }
    // A dash or two alone, of any kind, as on a paper form.
    return !folded.isEmpty() && folded.size() <= 3 &&
           std::all_of(folded.begin(), folded.end(), [](QChar c) { return isDashLike(c) || c == u'×'; });
}

QString amountInYen(const QStringList& answer) {
    const QString written = answer.join(u' ');
    static const QRegularExpression yen(
        QStringLiteral("^[¥￥\\\\]?[ \\t\\x{3000}]*([0-9][0-9,]*)[ \\t\\x{3000}]*(?:円|えん|\\.?[-ー－]|)[ "
                       "\\t\\x{3000}]*(?:也)?$"));
    if (const QRegularExpressionMatch m = yen.match(halfWidthText(written)); m.hasMatch()) {
        // Commas survive: "1,500-" gives "1,500円".
        return m.captured(1) + u'円';
    }
    if (answer.size() == 1 && !written.contains(u'円')) {
        return written + u'円';
    }
    return written;
}

std::optional<QString> withoutLabel(QStringView line, std::initializer_list<const char16_t*> labels) {
    const QString folded = halfWidthText(line);
    for (const char16_t* label : labels) {
        const QStringView l(label);
        if (!folded.startsWith(halfWidthText(l), Qt::CaseInsensitive)) {
            continue;
        }
        qsizetype i = l.size();
        const bool colon = i < folded.size() && (folded[i] == u':');
        // Requiring a colon or blank keeps "ID" from being cut off "ID0012".
        if (!colon && !(i < folded.size() && AddressText::isBlank(line[i]))) {
            continue;
        }
        i += colon;
        const QString rest = line.sliced(i).trimmed().toString();
        // A label with nothing after it does not count, so callers using value_or keep that line
        // whole.
        if (!rest.isEmpty()) {
            return rest;
        }
    }
    return std::nullopt;
}

} // namespace userdb
