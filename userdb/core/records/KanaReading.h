#pragma once

#include "records/RecordTable.h"

#include <QString>
#include <QStringView>

#include <iterator>

namespace userdb {

enum class KanaWidth { Half, Full };

// The full-width characters of U+FF61 to U+FF9F in their order; the marks stand alone where they
// join nothing.
inline constexpr char16_t kHalfWidthKanaAsFull[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソ"
    u"タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(std::size(kHalfWidthKanaAsFull) - 1 == 0xFF9F - 0xFF61 + 1);

// The width the readings of the table's records are written in: half-width katakana ("ﾔﾏﾀﾞ
// ﾀﾛｳ", what the reading box's input mode types) unless most of the katakana in them are
// full-width. An empty table gives half-width.
KanaWidth readingWidthOf(const RecordTable& table);

// A reading in katakana of that width: hiragana become katakana, and full-width katakana
// half-width ones (a voiced kana two characters, "ガ" "ｶﾞ") or the other way round; the long
// vowel mark, the middle dot and the ideographic space go with them. Anything else is kept.
QString katakanaReading(QStringView reading, KanaWidth width);

// Whether every character is kana, a long vowel mark, a middle dot or a blank: a reading.
bool isKanaOnly(QStringView text);

} // namespace userdb
