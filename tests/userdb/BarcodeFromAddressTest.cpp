// The barcode data from a postal code and an address, with the fixture dictionary
// (fixtures/postal): the town name found in the address, and what cannot be derived.
#include "postal/BarcodeFromAddress.h"
#include "labels/CustomerBarcode.h"
#include "postal/PostalCode.h"
#include "postal/PostalDictionary.h"

#include "LongJapaneseAddresses.h"
#include "PostalFolders.h"

#include <gtest/gtest.h>

using testsupport::PostalFolders;

namespace {

struct DerivedCase {
    const char* code;
    const char* address1;
    const char* address2;
    const char* data;
    const char* why;
};

const DerivedCase kDerived[] = {
    // Japan Post's examples.
    {"100-0013", "東京都千代田区霞が関1丁目3番2号", "郵便プラザ503室", "10000131-3-2-503", "manual"},
    {"273-0102", "千葉県鎌ヶ谷市右京塚 東3丁目-20-5", "郵便・A&bコーポB604号", "27301023-20-5B604",
     "manual, ヶ for ケ"},
    {"317-0055", "茨城県日立市宮田町 6丁目7-14", "ABCビル2F", "31700556-7-14-2", "manual"},
    {"064-0804", "札幌市中央区南四条西 29丁目1524-23", "第2郵便ハウス501", "064080429-1524-23-2-501",
     "manual, no prefecture"},
    {"910-0067", "福井県福井市新田塚 3丁目80-25", "J1ビル2-B", "91000673-80-25J1-2B", "manual"},
    {"154-0023", "世田谷区若林 三丁目16番4号", "郵政 マンション205号", "15400233-16-4-205",
     "manual, no prefecture"},
    {"100-8792", "東京都千代田区大手町2-3-1", "", "1008792", "an office's own code"},
    {"100-8792", "", "", "1008792", "an office's own code needs no address"},
    // Numerals of the town name stay in 住所A.
    {"1020082", "東京都千代田区一番町5-6", "", "10200825-6", "一番町"},
    {"1040032", "東京都中央区八丁堀2丁目3番", "", "10400322-3", "八丁堀"},
    {"1100011", "東京都台東区三ノ輪1-2-3", "", "11000111-2-3", "三ノ輪"},
    {"1100011", "台東区三の輪１－２－３", "", "11000111-2-3", "の for ノ, full-width"},
    {"0650006", "札幌市東区北六条東4丁目1", "", "06500064-1", "北六条東"},
    {"0650006", "札幌市東区北6条東4丁目1", "", "06500064-1", "北6条東 written with a digit"},
    {"4150021", "静岡県下田市一丁目5-18", "", "41500215-18", "下田市一丁目: the town is 一丁目"},
    {"4150021", "下田市1丁目5番18号", "", "41500215-18", "一丁目 written with a digit"},
    {"0340013", "青森県十和田市東十一番町1-2", "", "03400131-2", "東十一番町"},
    {"0340013", "十和田市東11番町1-2", "", "03400131-2", "東11番町"},
    {"0287901", "岩手県九戸郡洋野町種市第10地割12", "", "028790112", "第10地割, not 第1地割"},
    {"0287901", "岩手県洋野町種市第８地割3-4", "", "02879013-4", "county left out, full-width digit"},
    {"0287901", "洋野町種市第9地割5", "", "02879015", "prefecture and county left out"},
    {"0440006", "北海道倶知安町北六条東1丁目2", "", "04400061-2", "county left out"},
    {"0520101", "北海道有珠郡壮瞥町滝の町3", "", "05201013", "の for 之"},
    {"0520101", "壮瞥町滝ノ町3", "", "05201013", "ノ for 之, no prefecture nor county"},
    {"2730102", "千葉県鎌が谷市右京塚1-2", "", "27301021-2", "が for ケ"},
    {"6391101", "奈良県大和郡山市下三橋町7", "", "63911017", "大和郡山市 has no county"},
    {"2630023", "千葉県稲毛区緑町1丁目8番1号", "", "26300231-8-1", "the designated city left out"},
    {"2630023", "稲毛区緑町1-8-1", "", "26300231-8-1", "the prefecture and the designated city left out"},
    {"2630023", "千葉県千葉市稲毛区緑町1-8-1", "", "26300231-8-1", "the whole address"},
    {"9813205", "泉区紫山4-2-1", "", "98132054-2-1", "泉区 of 仙台市"},
    {"9813205", "宮城県泉区紫山4丁目2-1", "", "98132054-2-1", "泉区 with the prefecture"},
    {"0030022", "札幌市白石区南郷通南5丁目", "", "00300225", "the longer of two candidates"},
    {"0030022", "札幌市白石区南郷通5丁目", "", "00300225", "the shorter"},
    {"3940091", "長野県岡谷市123番地", "", "3940091123", "a code for numbers right after the city"},
    {"1000301", "東京都利島村248", "", "1000301248", "a village that is one code"},
    {"1000013", "ＴＯＫＹＯ", "", nullptr, "not the city"},
    // The two lines are one address.
    {"1000013", "東京都千代田区", "霞が関1-3-2", "10000131-3-2", "town on the second line"},
    {"1000013", "東京都千代田区霞が関1", "3-2", "10000131-3-2", "a number at the end of the first line"},
    {"1000013", "東京都 千代田区 霞が関 1-3-2", "", "10000131-3-2", "blanks"},
    {"〒100-0013", "東京都千代田区霞が関1-3-2", "", "10000131-3-2", "〒 before the code"},
    {"１００－００１３", "東京都千代田区霞が関1-3-2", "", "10000131-3-2", "a full-width code"},
};

// The row's data derived without a note, or, for a row without data, nothing derived.
void expectDerived(userdb::PostalDictionary& dictionary, const DerivedCase& row) {
    SCOPED_TRACE(testing::Message() << row.code << " " << row.address1 << " / " << row.address2 << " ("
                                    << row.why << ")");
    const auto derived =
        userdb::barcodeFromAddress(dictionary, QString::fromUtf8(row.code), QString::fromUtf8(row.address1),
                                   QString::fromUtf8(row.address2));
    if (!row.data) {
        EXPECT_FALSE(derived.ok());
        return;
    }
    ASSERT_TRUE(derived.ok()) << derived.message().toStdString();
    EXPECT_EQ(derived->data.toStdString(), row.data);
    EXPECT_TRUE(derived->note.isEmpty()) << derived->note.toStdString();
}

TEST(BarcodeFromAddress, TheTownNameIsFoundAndTheRestGivesTheNumber) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    userdb::PostalDictionary dictionary;
    for (const DerivedCase& row : kDerived) {
        expectDerived(dictionary, row);
    }
}

TEST(BarcodeFromAddress, WithoutTheTownNameTheNumberComesFromAfterTheCityWithANote) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    userdb::PostalDictionary dictionary;
    // 霞ヶ丘 is not 霞が関: without the town, its own numerals would leak; here it has none.
    const auto derived =
        userdb::barcodeFromAddress(dictionary, u"100-0013", u"東京都千代田区霞ヶ丘1-3-2", u"");
    ASSERT_TRUE(derived.ok()) << derived.message().toStdString();
    EXPECT_EQ(derived->data, QStringLiteral("10000131-3-2"));
    EXPECT_EQ(derived->note,
              QStringLiteral("住所に郵便番号 100-0013 の町域名（霞が関）が見つかりませんでした。\r"
                             "住所表示番号は東京都千代田区より後ろから取り出しました。確かめてください。"));

    const auto leftOut = userdb::barcodeFromAddress(dictionary, u"4150021", u"下田市5-18", u"");
    ASSERT_TRUE(leftOut.ok());
    EXPECT_EQ(leftOut->data, QStringLiteral("41500215-18"));
    EXPECT_TRUE(leftOut->note.contains(QStringLiteral("一丁目")));
}

TEST(BarcodeFromAddress, WhatCannotBeDerivedIsSaid) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    userdb::PostalDictionary dictionary;
    const struct {
        const char16_t* code;
        const char16_t* address;
        const char16_t* message;
    } rows[] = {
        {u"", u"東京都千代田区霞が関1-3-2", u"郵便番号が入力されていません。"},
        {u"100-001", u"東京都千代田区霞が関1-3-2", u"郵便番号「100-001」は7桁の郵便番号ではありません。"},
        {u"10-00013", u"東京都千代田区霞が関1-3-2", u"郵便番号「10-00013」は7桁の郵便番号ではありません。"},
        {u"100-0012", u"東京都千代田区日比谷公園1", u"郵便番号 100-0012 は郵便番号辞書にありません。"},
        {u"100-0000", u"東京都千代田区霞が関1-3-2",
         u"郵便番号 100-0000 は東京都千代田区の全体を表す番号で、町域の番号ではありません。\r"
         u"このような番号にはカスタマバーコードを付けません。町域の郵便番号を入力してください。"},
        {u"6391100", u"奈良県大和郡山市下三橋町7",
         u"郵便番号 639-1100 "
         u"は奈良県大和郡山市、奈良県生駒郡安堵町の全体を表す番号で、町域の番号ではありません。\r"
         u"このような番号にはカスタマバーコードを付けません。町域の郵便番号を入力してください。"},
        {u"100-0013", u"　 ", u"住所が入力されていません。"},
        {u"100-0013", u"大阪府大阪市北区梅田1-1",
         u"住所が郵便番号 100-0013 "
         u"の地域（東京都千代田区霞が関）と合いません。\r郵便番号か住所を確かめてください。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.code).toStdString());
        const auto derived = userdb::barcodeFromAddress(dictionary, row.code, row.address, u"");
        ASSERT_FALSE(derived.ok()) << derived->data.toStdString();
        EXPECT_EQ(derived.message().toStdString(), QString::fromUtf16(row.message).toStdString());
    }
}

TEST(BarcodeFromAddress, WithoutADictionaryNothingIsDerived) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    PostalFolders folders{QString(), QString()};
    userdb::PostalDictionary dictionary;
    const auto derived =
        userdb::barcodeFromAddress(dictionary, u"100-0013", u"東京都千代田区霞が関1-3-2", u"");
    ASSERT_FALSE(derived.ok());
    EXPECT_TRUE(derived.message().contains(QStringLiteral("skkdic-extra")));
}

TEST(PostalCode, TheSevenDigitsAsTyped) {
    const struct {
        const char* typed;
        const char* digits;
    } rows[] = {
        {"100-0013", "1000013"},       {"1000013", "1000013"},       {"１００－００１３", "1000013"},
        {"１００００１３", "1000013"}, {" 〒 100-0013 ", "1000013"}, {"100ー0013", "1000013"},
        {"100-001", nullptr},          {"1000-013", nullptr},        {"10000134", nullptr},
        {"100--0013", nullptr},        {"100 0013", nullptr},        {"", nullptr},
        {"abc-defg", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const auto digits = userdb::postalCodeDigits(QString::fromUtf8(row.typed));
        if (row.digits) {
            ASSERT_TRUE(digits.has_value());
            EXPECT_EQ(*digits, QString::fromUtf8(row.digits));
        } else {
            EXPECT_FALSE(digits.has_value());
        }
    }
}

} // namespace

namespace {

TEST(BarcodeFromAddress, TheManualsFirstExampleEncodesWithCheckCharacter9) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    userdb::PostalDictionary dictionary;
    const auto derived = userdb::barcodeFromAddress(dictionary, u"100-0013", u"東京都千代田区霞が関",
                                                    u"1丁目3番2号 郵便プラザ503室");
    ASSERT_TRUE(derived.ok());
    const std::optional<QString> bars = userdb::encodeCustomerBarcode(derived->data);
    ASSERT_TRUE(bars.has_value());
    ASSERT_EQ(bars->size(), 67);
    EXPECT_EQ(bars->sliced(62, 3), QStringLiteral("411")); // the check symbol of the value 9
}

} // namespace

namespace {

// The long real addresses of the label tests give the data that the manual's rules give for them,
// and the town name of each is found, so nobody is asked to check them.
TEST(BarcodeFromAddress, LongRealAddressesGiveTheManualsDataAndTheirTownIsFound) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    PostalFolders folders(QString(), PostalFolders::fixture(QStringLiteral("long")));
    userdb::PostalDictionary dictionary;
    for (const testsupport::LongJapaneseAddress& a : testsupport::kLongJapaneseAddresses) {
        SCOPED_TRACE(testing::Message() << a.postalCode << " " << a.address1 << " / " << a.address2);
        const auto derived =
            userdb::barcodeFromAddress(dictionary, QString::fromUtf8(a.postalCode),
                                       QString::fromUtf8(a.address1), QString::fromUtf8(a.address2));
        ASSERT_TRUE(derived.ok()) << derived.message().toStdString();
        EXPECT_EQ(derived->data.toStdString(), a.barcodeData);
        EXPECT_TRUE(derived->note.isEmpty()) << derived->note.toStdString();
    }
}

// What the dictionary leaves out between the city and the town, as addresses are written: Kyoto's
// street corner (any corner of the town, 下ル for 下る, or none), 大字 and 字, and Sapporo's 条
// ("北1西2" for 北一条西二丁目). The town is found, and its numerals stay out of the number.
TEST(BarcodeFromAddress, TheTownIsFoundAfterAStreetCornerOrOazaAndInSapporosShortForm) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    PostalFolders folders(QString(), PostalFolders::fixture(QStringLiteral("long")));
    userdb::PostalDictionary dictionary;
    const DerivedCase rows[] = {
        {"604-0847", "京都府京都市中京区烏丸通二条下る秋野々町529番地", "", "6040847529", "下る"},
        {"604-0847", "京都市中京区烏丸通り二条下ル秋野々町５２９", "ＡＢＣビル３Ｆ", "6040847529-3",
         "通り, 下ル"},
        {"604-0811", "京都市中京区夷川通堺町東入ル亀屋町123", "", "6040811123", "東入ル for 東入"},
        {"604-0811", "京都市中京区堺町通竹屋町下ル亀屋町123-4", "", "6040811123-4", "another corner"},
        {"604-0811", "京都市中京区亀屋町123", "", "6040811123", "no corner"},
        {"604-0811", "中京区堺町通二条上る亀屋町123", "", "6040811123", "the dictionary's own corner"},
        {"600-8009", "京都府京都市下京区4条通室町東入函谷鉾町79番地", "", "600800979",
         "a digit in the street"},
        {"600-8009", "下京区四条通室町東入る函谷鉾町79", "", "600800979", "東入る"},
        {"604-8005", "京都市中京区河原町通三条上がる恵比須町427", "", "6048005427", "上がる"},
        {"604-8005", "京都市中京区河原町三条上ル恵比須町427", "", "6048005427", "the street without 通"},
        {"027-0203", "岩手県宮古市大字津軽石第二地割原90", "", "02702032-90", "大字"},
        {"904-0411", "沖縄県恩納村字恩納123", "", "9040411123", "字, the county left out"},
        {"036-8224", "青森県弘前市大字文京町1番地", "", "03682241", "大字"},
        {"060-0001", "札幌市中央区北1西2丁目1", "", "06000012-1", "北1西2"},
        {"060-0001", "札幌市中央区北一西二丁目", "", "06000012", "北一西二"},
        {"064-0804", "北海道札幌市中央区南4西29丁目1524-23", "", "064080429-1524-23", "南4西29"},
    };
    for (const DerivedCase& row : rows) {
        expectDerived(dictionary, row);
    }
    // Another town after a corner is not the code's town: the number comes from after the city,
    // with the note.
    const auto other =
        userdb::barcodeFromAddress(dictionary, u"604-0847", u"京都市中京区烏丸通二条下る亀屋町12", u"");
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other->data, QStringLiteral("604084712"));
    EXPECT_TRUE(other->note.contains(QStringLiteral("秋野々町"))) << other->note.toStdString();
}

} // namespace

namespace {

// The manual's worked examples from the address to the bars: the data, the twenty positions of
// the data area (a letter takes two, CC4 fills the rest, a letter beginning at the twentieth
// keeps only its CC1 there) and the check character, summed here by hand.
TEST(BarcodeFromAddress, TheManualsExamplesEncodeWithTheirCheckCharacters) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    PostalFolders folders(QString(), PostalFolders::fixture(QStringLiteral("long")));
    userdb::PostalDictionary dictionary;
    const struct {
        const char* code;
        const char* address1;
        const char* address2;
        const char* data;
        const char* checkSymbol; // the bars of the check value
        const char* why;
    } rows[] = {
        // 67 + 3 CC4 (42) = 109, 109 mod 19 = 14: check 5.
        {"263-0023", "千葉市稲毛区緑町3丁目30-8", "郵便ビル403号", "26300233-30-8-403", "141", "sum 109"},
        // The first 20 positions end in a hyphen, the rest is left out: 92, check 3.
        {"064-0804", "札幌市中央区南四条西29丁目1524-23", "第2郵便ハウス501", "064080429-1524-23-2-501",
         "312", "sum 92"},
        // B = CC1 1: 95 with 2 CC4, a multiple of 19: check 0.
        {"273-0102", "千葉県鎌ケ谷市右京塚", "東3丁目-20-5 郵便・A&Bコーポ B604号室", "27301023-20-5B604",
         "144", "sum 95"},
        // A = CC1 0: 86 + 3 CC4 = 128, 128 mod 19 = 14: check 5.
        {"650-0046", "神戸市中央区港島中町9丁目7-6", "郵便シティA棟1F1号", "65000469-7-6A1-1", "141",
         "sum 128"},
        // J = CC1 9; B begins at position 20 and keeps only CC1 (11): 105, check 9.
        {"910-0067", "福井県福井市新田塚3丁目80-25", "J1ビル2-B", "91000673-80-25J1-2B", "411", "sum 105"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.code << " " << row.address1 << " (" << row.why << ")");
        const auto derived =
            userdb::barcodeFromAddress(dictionary, QString::fromUtf8(row.code),
                                       QString::fromUtf8(row.address1), QString::fromUtf8(row.address2));
        ASSERT_TRUE(derived.ok()) << derived.message().toStdString();
        EXPECT_EQ(derived->data.toStdString(), row.data);
        const std::optional<QString> bars = userdb::encodeCustomerBarcode(derived->data);
        ASSERT_TRUE(bars.has_value());
        ASSERT_EQ(bars->size(), 67);
        EXPECT_EQ(bars->sliced(62, 3).toStdString(), row.checkSymbol);
    }
}

} // namespace
