#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace userdb {

// Pieces of Japanese address text shared by the town-name matcher and the address-number rules.
namespace AddressText {

// Full-width letters, digits and signs (U+FF01 to U+FF5E) as their ASCII forms, the ideographic
// space as a blank; every other character unchanged.
QChar halfWidth(QChar c);

bool isBlank(QChar c); // blank, ideographic space, tab

// One of 〇一二三四五六七八九十百千.
bool isKanjiNumeral(QChar c);

// The value of a run of kanji numerals: written digit by digit ("二〇五" = 205) or with 十, 百 and
// 千 ("千二百三十四" = 1234, "十一" = 11). nullopt for a run that is not a number.
std::optional<int> kanjiNumeralValue(QStringView run);

} // namespace AddressText

} // namespace userdb
