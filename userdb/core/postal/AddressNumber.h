#pragma once

#include <QString>
#include <QStringView>

namespace userdb {

// The address number (住所表示番号) of the customer barcode from 住所B, the part of an address
// after the town name, by the rules of Japan Post's customer-barcode manual:
//  - lower-case letters become upper case; "&", "/", "・" and "." are removed;
//  - kanji numerals directly before 丁目, 丁, 番地, 番, 号, 地割, 線, の or ノ become Arabic digits;
//  - digits, hyphens and letters that stand alone are kept; every run of anything else before a
//    kept character becomes one hyphen; hyphens are joined, and none leads or trails;
//  - a single F directly after digits (a floor) is dropped, or becomes a hyphen when something
//    kept follows it;
//  - a hyphen beside a letter is removed, also where that brings two letters together, which
//    then stay as they are (supplementary rule 5).
// Full-width letters, digits and signs count as their half-width forms.
QString addressNumber(QStringView addressB);

} // namespace userdb
