#include "records/RecordSearch.h"
#include "records/SearchFold.h"

#include "TestText.h"

#include <gtest/gtest.h>

using namespace userdb;
using testsupport::u;

namespace {

struct FoldCase {
    const char* typed;
    const char* stored;
    bool matches;
};

// Each row: what the user types, a value in the table, whether the value holds it.
const FoldCase kFoldCases[] = {
    {"abc", "ＡＢＣ", true},    // full-width letters, upper case
    {"ＡＢＣ", "xabcx", true},  //   and the other way round
    {"123", "１２３", true},    // full-width digits
    {"ｻﾄｳ", "サトウ", true},    // half-width katakana
    {"さとう", "ｻﾄｳ", true},    // hiragana against half-width katakana
    {"サトウ", "さとう", true}, // katakana against hiragana
    {"が", "ｶﾞ", true},         // the half-width voiced mark joins its kana
    {"ｶﾞ", "ガ", true},
    {"ぱ", "ﾊﾟ", true}, // semi-voiced
    {"ｳﾞ", "ヴ", true}, // ウ with the voiced mark
    {"ゔ", "ｳﾞ", true},
    {"ﾜﾞ", "ヷ", true},
    {"ガ", "カ\u3099", true},            // the combining voiced mark
    {"が", "ｶ", false},                  // the mark counts
    {"ｶ", "ｶﾞ", false},                  //   also when only the value has it
    {"ﾊﾞ", "ﾊﾟ", false},                 // voiced is not semi-voiced
    {"ﾀﾅｶ ﾀﾛｳ", "タナカ　タロウ", true}, // the ideographic space
    {"ｰ", "ー", true},                   // the long vowel mark
    {"e", "Ｅメール", true},
    {"user@example.jp", "USER@EXAMPLE.JP", true},
    {"ΑΒ", "αβ", true}, // case beyond ASCII
    {"佐藤", "佐藤 太郎", true},
    {"佐籐", "佐藤", false}, // a different kanji
    {"ぁ", "あ", false},     // small kana stay small
    {"1", "一", false},
};

TEST(SearchFoldTest, WidthCaseAndKanaFoldTheMarksAndOtherCharactersDoNot) {
    for (std::size_t i = 0; i < std::size(kFoldCases); ++i) {
        const FoldCase& c = kFoldCases[i];
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << c.typed << " in " << c.stored);
        EXPECT_EQ(searchFolded(u(c.stored)).contains(searchFolded(u(c.typed))), c.matches);
    }
}

// The half-width katakana table against Unicode's own compatibility mapping; the two marks fold
// to their spacing forms where they join no kana, which NFKC maps to combining marks.
TEST(SearchFoldTest, HalfWidthKanaAgreeWithUnicode) {
    for (char16_t c = 0xFF61; c <= 0xFF9D; ++c) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c));
        const QString one(QChar{c});
        EXPECT_EQ(searchFolded(one), searchFolded(one.normalized(QString::NormalizationForm_KC)));
    }
    EXPECT_EQ(searchFolded(u("ﾞﾟ")), u("゛゜"));
}

TEST(SearchFoldTest, OriginsLeadBackToTheValue) {
    const QString value = u("ｻﾄｳ ﾀﾞｲｽｹ");
    QString folded;
    std::vector<qsizetype> origins;
    foldForSearch(value, folded, &origins);
    EXPECT_EQ(folded, u("サトウ ダイスケ"));
    ASSERT_EQ(origins.size(), std::size_t(folded.size()) + 1);
    const qsizetype at = folded.indexOf(u("ダイ"));
    EXPECT_EQ(value.mid(origins[std::size_t(at)], origins[std::size_t(at + 2)] - origins[std::size_t(at)]),
              u("ﾀﾞｲ"));
    EXPECT_EQ(origins.back(), value.size());
}

class RecordSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        add({"U001", "ﾔﾏﾀﾞ ﾊﾅｺ", "山田　花子", "", "", "東京都", "", "hanako@example.jp", "", "", ""});
        add({"U002", "ｽｽﾞｷ ｲﾁﾛｳ", "鈴木　一郎", "", "", "大阪府", "", "", "", "山田さんの紹介", ""});
        add({"U003", "ｻﾄｳ ﾀﾛｳ", "佐藤　太郎", "", "", "東京都", "", "TARO@EXAMPLE.JP", "", "", ""});
        add({"U004", "ｻﾄｳ ﾊﾅｺ", "佐藤　花子", "", "", "福岡県", "サンハイツ２０３", "", "", "", ""});
    }
    void add(std::array<const char*, kScreenFieldCount> fields) {
        Record r;
        for (int f = 0; f < kScreenFieldCount; ++f) {
            r[std::size_t(f)] = u(fields[std::size_t(f)]);
        }
        r[Field::Flags] = clearedFlagString();
        table.appendRecord(r);
    }
    RecordTable table;
};

struct FindCase {
    const char* text;
    int field; // RecordSearch::kAllFields or one field
    int shown;
    bool forward;
    std::optional<SearchMatch> expected;
};

TEST_F(RecordSearchTest, FindsFromTheShownRecordOnInEitherDirectionWrappingAround) {
    constexpr int all = RecordSearch::kAllFields;
    constexpr int reading = fieldIndex(Field::Reading);
    constexpr int name = fieldIndex(Field::Name);
    const FindCase cases[] = {
        {"さとう", all, 0, true, SearchMatch{2, 1, 0, 3}},        // hiragana finds the reading
        {"さとう", all, 2, true, SearchMatch{3, 1, 0, 3}},        // from the record after the shown one
        {"さとう", all, 3, true, SearchMatch{2, 1, 0, 3}},        // wrapping at the end
        {"さとう", all, 3, false, SearchMatch{2, 1, 0, 3}},       // backwards
        {"さとう", all, 2, false, SearchMatch{3, 1, 0, 3}},       // wrapping at the start
        {"ﾊﾅｺ", all, 3, true, SearchMatch{0, 1, 5, 3}},           // the first field that holds it
        {"はなこ", reading, 0, true, SearchMatch{3, 1, 4, 3}},    // in the reading only
        {"山田", all, 0, true, SearchMatch{1, 9, 0, 2}},          // in その他
        {"山田", name, 0, true, SearchMatch{0, 2, 0, 2}},         // in the name only: the shown record, last
        {"taro@example", all, 0, true, SearchMatch{2, 7, 0, 12}}, // case
        {"203", all, 0, true, SearchMatch{3, 6, 5, 3}},           // full-width digits
        {"ﾀﾞ", all, 1, true, SearchMatch{0, 1, 2, 2}},            // "ﾀﾞ" is two characters in the value
        {"京都", all, 0, true, SearchMatch{2, 5, 1, 2}},
        {"京都", name, 0, true, std::nullopt},  // not in the chosen field
        {"北海道", all, 1, true, std::nullopt}, // no match
        {"", all, 0, true, std::nullopt},       // nothing to find
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const FindCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << c.text);
        const RecordSearch search(u(c.text), c.field);
        const auto found = c.forward ? search.next(table, c.shown) : search.previous(table, c.shown);
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(found->record, c.expected->record);
            EXPECT_EQ(found->field, c.expected->field);
            EXPECT_EQ(found->start, c.expected->start);
            EXPECT_EQ(found->length, c.expected->length);
        }
    }
}

TEST_F(RecordSearchTest, OneRecordFindsItself) {
    RecordTable one;
    Record r;
    r[Field::Name] = u("佐藤");
    one.appendRecord(r);
    EXPECT_EQ(RecordSearch(u("佐藤")).next(one, 0), (SearchMatch{0, 2, 0, 2}));
    EXPECT_EQ(RecordSearch(u("佐藤")).previous(one, 0), (SearchMatch{0, 2, 0, 2}));
}

} // namespace
