// Japan Post's rules for the address number (住所表示番号) of the customer barcode, on the part of
// the address after the town name: the manual's own examples, then each rule and supplementary rule.
#include "postal/AddressNumber.h"
#include "postal/AddressText.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* addressB;
    const char* number;
    const char* why;
};

const Row kRows[] = {
    // The manual's examples, from the part after the town name.
    {"1丁目3番2号 郵便プラザ503室", "1-3-2-503", "100-0013 霞が関"},
    {" 東3丁目-20-5 郵便・A&bコーポB604号", "3-20-5B604", "273-0102 右京塚"},
    {" 6丁目7-14 ABCビル2F", "6-7-14-2", "317-0055 宮田町"},
    {" 29丁目1524-23 第2郵便ハウス501", "29-1524-23-2-501", "064-0804 南四条西"},
    {" 3丁目80-25 J1ビル2-B", "3-80-25J1-2B", "910-0067 新田塚"},
    {" 三丁目16番4号 郵政 マンション205号", "3-16-4-205", "154-0023 若林"},
    // (1) lower case to upper case; (2) & / ・ . removed and closed up.
    {"1-2 b棟", "1-2B", "a lone lower-case letter is kept as upper case"},
    {"1-2 a/b", "1-2", "a/b closes up into two letters, which are a word"},
    {"1-2 A.B.", "1-2", "dots removed: AB"},
    {"1-2 Ａ・Ｂ", "1-2", "full-width letters and the middle dot"},
    // (3) digits, hyphens and letters alone; (4) anything else before them one hyphen.
    {"1番地 ABC 5", "1-5", "a run of letters counts as anything else"},
    {"１２番地３４", "12-34", "full-width digits"},
    {"12－3", "12-3", "a full-width hyphen"},
    {"12ー3", "12-3", "a long-vowel mark between digits"},
    {"12番地の3", "12-3", "の after Arabic digits"},
    {"  12  3  ", "12-3", "blanks"},
    {"１２\u3000３", "12-3", "an ideographic space"},
    {"", "", "nothing"},
    {"番地なし", "", "nothing to take"},
    // (5) consecutive hyphens one; (6) none leading or trailing.
    {"-1--2-", "1-2", "hyphens joined and trimmed"},
    {"丁目-5号", "5", "a leading run and a trailing one"},
    // Supplementary (a): kanji numerals before the number words.
    {"十一丁目", "11", "十一丁目"},
    {"二〇五号", "205", "written digit by digit"},
    {"百二番地", "102", "百二番地"},
    {"千二百三十四番", "1234", "千二百三十四番"},
    {"第二十一地割", "21", "第 before the numeral is anything else"},
    {"四丁目五番六号", "4-5-6", "丁目 番 号"},
    {"三丁一", "3", "丁 takes the numeral before it; the last numeral stands before nothing"},
    {"北十線", "10", "線"},
    {"六の二番", "6-2", "の, then 番"},
    {"六ノ二番", "6-2", "ノ"},
    {"三十番地二", "30", "the last numeral is followed by no number word"},
    {"五反田 1-2", "1-2", "a numeral before another word is not taken"},
    {"十条 1", "1", "条 is not a number word"},
    {"二地区3", "3", "地 without 割 is not a number word"},
    // Supplementary (b) and (c): F after digits is a floor.
    {"ABCビル2F", "2", "2F"},
    {"2F201", "2-201", "2F201"},
    {"2F-3", "2-3", "2F-3"},
    {"2f", "2", "lower-case f after digits"},
    {"２Ｆ３号室", "2-3", "full-width"},
    {"F棟2", "F2", "F not after digits is a letter"},
    {"2FA", "2", "FA is a word, not a floor"},
    {"2 F", "2F", "F after a blank is a letter, and no hyphen stays beside it"},
    // Supplementary (d) and (e): hyphens beside a letter.
    {"3-B-5", "3B5", "both sides"},
    {"B-3", "B3", "after a letter"},
    {"3 B", "3B", "a hyphen from a blank"},
    // Supplementary rule 5: letters that the removal brings together stay, and the hyphen goes.
    {"A-B", "AB", "two letters brought together"},
    {"1-A-B-2", "1AB2", "no hyphen beside a letter"},
    {"6-7LプラザB106", "6-7LB106", "the manual's example: the building's name between two letters"},
    {"A 1 B", "A1B", "letters apart"},
};

TEST(AddressNumber, RulesOfTheCustomerBarcodeManual) {
    for (std::size_t k = 0; k < std::size(kRows); ++k) {
        const Row& row = kRows[k];
        SCOPED_TRACE(testing::Message() << "row " << k << ": " << row.addressB << " (" << row.why << ")");
        EXPECT_EQ(userdb::addressNumber(QString::fromUtf8(row.addressB)).toStdString(), row.number);
    }
}

TEST(AddressNumber, KanjiNumeralValues) {
    const struct {
        const char* run;
        int value;
    } rows[] = {
        {"一", 1},       {"十", 10},  {"十一", 11},   {"二十", 20},
        {"二十一", 21},  {"百", 100}, {"百二", 102},  {"千二百三十四", 1234},
        {"二〇五", 205}, {"〇", 0},   {"九十九", 99}, {"三千", 3000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.run);
        EXPECT_EQ(userdb::AddressText::kanjiNumeralValue(QString::fromUtf8(row.run)), row.value);
    }
    for (const char* bad : {"十十", "百千", "二三十", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(userdb::AddressText::kanjiNumeralValue(QString::fromUtf8(bad)).has_value());
    }
}

} // namespace
