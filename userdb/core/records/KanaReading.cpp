/*
 * Converts kana readings between half and full width, finds which width a table's readings mostly
 * use and tests whether a text is kana, judging characters by code point range. The array
 * kHalfWidthKanaAsFull serves both directions: full width indexes it directly, while half width
 * uses its inverse, built on first need. A voiced kana is one character in full width but two in
 * half width, so both ways rely on NFC normalization to join a kana with its combining mark.
 */
#include "records/KanaReading.h"

#include <array>

namespace userdb {

namespace {

constexpr char16_t kVoicedMark = 0xFF9E;
constexpr char16_t kSemiVoicedMark = 0xFF9F;

bool isHiragana(char16_t c) {
    return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E;
}
bool isFullKatakana(char16_t c) {
    return c >= 0x30A1 && c <= 0x30FE;
}
bool isHalfKatakana(char16_t c) {
    return c >= 0xFF61 && c <= 0xFF9F;
}

// The half-width spelling of each full-width katakana from U+30A1 to U+30FE: one character, or
// a kana and its voiced or semi-voiced mark; nothing for the few that have none (ヮ, ヰ, ヱ).
struct HalfWidthTable {
    // Indexed by code point minus 0x30A1; a first element of 0 means no half-width spelling, and
    // katakanaReading() then keeps the character.
    std::array<std::array<char16_t, 2>, 0x30FE - 0x30A1 + 1> spelling{};
    HalfWidthTable() {
        for (char16_t half = 0xFF61; half <= 0xFF9F; ++half) {
            const char16_t full = kHalfWidthKanaAsFull[half - 0xFF61];
            if (isFullKatakana(full)) {
                spelling[full - 0x30A1] = {half, 0};
                const auto marked = [&](char16_t mark, char16_t combining) {
                    const QChar pair[2] = {QChar(full), QChar(combining)};
                    const QString composed = QString(pair, 2).normalized(QString::NormalizationForm_C);
                    // NFC leaves a pair without a composed form as two characters, so ア with
                    // U+3099 adds no entry, while カ with U+3099 becomes ガ, stored as ｶ and the
                    // mark.
                    if (composed.size() == 1 && isFullKatakana(composed[0].unicode())) {
                        spelling[composed[0].unicode() - 0x30A1] = {half, mark};
                    }
                };
                marked(kVoicedMark, 0x3099);
                marked(kSemiVoicedMark, 0x309A);
            }
        }
        spelling[u'ヴ' - 0x30A1] = {0xFF73, kVoicedMark};
    }
};

const HalfWidthTable& halfWidthTable() {
    static const HalfWidthTable table;
    return table;
}

} // namespace

KanaWidth readingWidthOf(const RecordTable& table) {
    qsizetype half = 0, full = 0;
    QString scratch;
    for (int row = 0; row < table.recordCount(); ++row) {
        for (QChar c : table.field(row, 1, scratch)) {
            half += isHalfKatakana(c.unicode());
            full += isFullKatakana(c.unicode());
        }
    }
    return full > half ? KanaWidth::Full : KanaWidth::Half;
}

QString katakanaReading(QStringView reading, KanaWidth width) {
    QString out;
    out.reserve(reading.size() * 2);
    for (qsizetype i = 0; i < reading.size(); ++i) {
        char16_t c = reading[i].unicode();
        if (isHiragana(c)) {
            // The two blocks run in parallel 0x60 apart, so が (U+304C) becomes ガ (U+30AC); done
            // first, it lets both widths below deal with katakana only.
            c = char16_t(c + 0x60);
        }
        if (width == KanaWidth::Full) {
            if (isHalfKatakana(c)) {
                QString kana(QChar(kHalfWidthKanaAsFull[c - 0xFF61]));
                const char16_t next = i + 1 < reading.size() ? reading[i + 1].unicode() : 0;
                if (next == kVoicedMark || next == kSemiVoicedMark) {
                    const QChar pair[2] = {kana[0], QChar(next == kVoicedMark ? 0x3099 : 0x309A)};
                    const QString composed = QString(pair, 2).normalized(QString::NormalizationForm_C);
                    // The mark is consumed only if it joined: "ｶﾞ" gives ガ, but "ｱﾞ" gives ア and
                    // the next round writes ゛ on its own.
                    if (composed.size() == 1) {
                        kana = composed;
                        ++i;
                    }
                }
                out += kana;
            } else if (c == u' ') {
                out += QChar(0x3000);
            } else {
                out += QChar(c);
            }
            continue;
        }
        if (isFullKatakana(c)) {
            const auto& spelled = halfWidthTable().spelling[c - 0x30A1];
            if (spelled[0] != 0) {
                out += QChar(spelled[0]);
                if (spelled[1] != 0) {
                    out += QChar(spelled[1]);
                }
                continue;
            }
        } else if (c == 0x3000) {
            c = u' ';
        } else if (c == 0x309B || c == 0x3099) {
            // Combining marks count as well, so カ followed by U+3099 comes out as "ｶﾞ", just as ガ
            // does.
            c = kVoicedMark;
        } else if (c == 0x309C || c == 0x309A) {
            c = kSemiVoicedMark;
        }
        out += QChar(c);
    }
    return out;
}

bool isKanaOnly(QStringView text) {
    // Stays false for an empty or all-blank text, which is therefore no reading.
    bool any = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isHiragana(c) || isFullKatakana(c) || isHalfKatakana(c) || c == 0x30FC) {
            any = true;
        } else if (c != u' ' && c != 0x3000 && c != u'\t') {
            return false;
        }
    }
    return any;
}

} // namespace userdb
