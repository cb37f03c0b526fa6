#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace userdb {

// A town that a postal code stands for, as the dictionary writes it.
struct TownName {
    QString address;      // prefecture, county, city and town: "東京都千代田区霞が関"
    QString municipality; // its beginning up to the city or ward: "東京都千代田区"
};

// Where 住所A (up to and including the town name) ends in a typed address.
struct AddressSplit {
    enum class Found { Town, Municipality, Nothing };
    Found found = Found::Nothing;
    qsizetype restAt = 0; // 住所B begins here
    QString matched;      // the dictionary's address (town or municipality) that was found
};

// Finds the longest of `towns` at the start of `address`, as a user writes it: the prefecture,
// the county or the designated city before its ward ("千葉県稲毛区緑町", "泉区紫山") may be left out; ヶ, ケ
// and が count as one, as do 之, ノ and の; full- and half-width letters and digits, upper and lower case,
// and kanji and Arabic numerals (八丁堀, 8丁堀) are the same; blanks are passed over. Between the city and
// the town the address may have what the dictionary leaves out: 大字 or 字, or Kyoto's street corner
// ("烏丸通二条下る", any corner of the town, or none where the dictionary names one); Sapporo's 北一条西 may
// be written 北1西. A town name ending in a digit is not found before a further digit. When no town is there,
// the municipality is looked for in the same way.
AddressSplit splitAtTown(QStringView address, const std::vector<TownName>& towns);

// The prefecture that `address` begins with ("東京都", "北海道", "神奈川県"), or empty.
QStringView prefectureOf(QStringView address);

} // namespace userdb
