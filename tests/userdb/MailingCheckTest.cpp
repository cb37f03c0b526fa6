// The check before a mailing with the fixture postal dictionary: each kind of problem found on the
// record that has it, people twice named both ways, and nothing on a good record.
#include "labels/MailingCheck.h"
#include "labels/CustomerBarcode.h"
#include "labels/LabelSelection.h"
#include "postal/BarcodePlan.h"
#include "postal/PostalDictionary.h"

#include "PostalFolders.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace userdb;
using testsupport::PostalFolders;

namespace {

// Builds a record from the six fields the tests vary, decoding the literals as UTF-8. Fields not
// listed here keep what a fresh Record holds, so a test that depends on another one has to set it
// itself.
Record record(const char* name, const char* code, const char* address1, const char* address2,
              const char* barcode, const char* mail) {
    Record r;
    r[Field::Name] = QString::fromUtf8(name);
    r[Field::PostalCode] = QString::fromUtf8(code);
    r[Field::Address1] = QString::fromUtf8(address1);
    r[Field::Address2] = QString::fromUtf8(address2);
    r[Field::Barcode] = QString::fromUtf8(barcode);
    r[Field::Mail] = QString::fromUtf8(mail);
    r[Field::Flags] = QString(kFlagCount, u'0');
    return r;
}

TEST(MailingCheck, EveryKindOfProblemOnItsRecord) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    PostalFolders folders = PostalFolders::system();
    RecordTable table;
    // The position of a row is the index of its record in the table, and kinds is compared as an
    // ordered list: 佐藤 has to give NoPostalCode before BarcodeEmpty. A row put in the middle
    // shifts the later records, and with them the 9 by which the detail text below names 小林.
    const struct {
        Record r;
        std::vector<MailingProblemKind> kinds;
    } rows[] = {
        {record("山田", "100-0013", "東京都千代田区霞が関1丁目3番2号", "郵便プラザ503室", "10000131-3-2-503",
                "a@example.jp"),
         {MailingProblemKind::SamePerson}}, // 小林's e-mail in other letters
        {record("佐藤", "", "東京都千代田区霞が関1-3-2", "", "", "b@example.jp"),
         {MailingProblemKind::NoPostalCode, MailingProblemKind::BarcodeEmpty}},
        {record("鈴木", "999-9990", "どこか", "", "9999990", "c@example.jp"),
         {MailingProblemKind::UnknownPostalCode}},
        {record("高橋", "1040032", "大阪府大阪市北区梅田1-1", "", "1040032", "d@example.jp"),
         {MailingProblemKind::AddressElsewhere}},
        {record("田中", "1040032", "東京都中央区八丁堀2丁目3番", "", "", "e@example.jp"),
         {MailingProblemKind::BarcodeEmpty}},
        {record("伊藤", "1040032", "東京都中央区八丁堀2丁目3番", "", "10400322-3a", "f@example.jp"),
         {MailingProblemKind::BarcodeNotEncodable}},
        {record("渡辺", "1040032", "東京都中央区八丁堀2丁目3番", "", "10400322-9", "g@example.jp"),
         {MailingProblemKind::BarcodeDiffers}},
        {record("中村", "1040032", "東京都中央区八丁堀2丁目3番",
                "Supercalifragilisticexpialidocious-Building-Seven-Hundred-And-Seventy-Seven", "10400322-3",
                "h@example.jp"),
         {MailingProblemKind::LabelIncomplete}},
        {record("小林", "1100011", "東京都台東区三ノ輪1-2-3", "", "11000111-2-3", "A@Example.jp"),
         {MailingProblemKind::SamePerson}},
        {record("ﾔﾏﾀﾞ", "1100011", "東京都台東区三ノ輪1-2-3", "", "11000111-2-3", ""),
         {MailingProblemKind::SamePerson}},
        {record("やまだ", "110-0011", "東京都台東区三ノ輪1-2-3", "", "11000111-2-3", ""),
         {MailingProblemKind::SamePerson}},
    };
    std::vector<int> all;
    for (const auto& row : rows) {
        // recordCount() before the append is the index the new record is about to get, so the list
        // ends up as 0 to 10.
        all.push_back(table.recordCount());
        table.appendRecord(row.r);
    }
    LabelFrame frame;
    frame.widthMm = 86.4;
    frame.heightMm = 42.3;
    // The spacing is worked out from the frame's own size, so both sides have to be set first. The
    // frame is what lets the check find 中村's long second address line: the run without one further
    // down finds no LabelIncomplete.
    frame.spacing = fitLabel({frame.widthMm, frame.heightMm}, 5, 5).value();
    PostalDictionary dictionary;
    const MailingCheck check = checkMailing(table, all, &dictionary, frame);
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(testing::Message() << "record " << k + 1);
        std::vector<MailingProblemKind> found;
        // The problems are one flat list for the whole table; picking out those of record k keeps
        // the order in which the check reported them.
        for (const MailingProblem& p : check.problems) {
            if (p.record == int(k)) {
                found.push_back(p.kind);
            }
        }
        // Comparing the whole list fails on a finding too many as well as on a missing one.
        EXPECT_EQ(found, rows[k].kinds);
    }
    // The same e-mail in other letters, the same name in other kana and width with the same code:
    // both records named, each with the other.
    std::vector<QString> twice;
    for (const MailingProblem& p : check.problems) {
        if (p.kind == MailingProblemKind::SamePerson) {
            twice.push_back(p.detail);
        }
    }
    // 山田 and 小林 share an e-mail, ﾔﾏﾀﾞ and やまだ a name and a code: two pairs with an entry on both
    // sides make 4.
    EXPECT_EQ(twice.size(), 4u);
    EXPECT_EQ(check.counts[std::size_t(MailingProblemKind::SamePerson)], 4);
    // The first entry belongs to 山田, record 0, and points to 小林 at index 8, which the text counts
    // from 1 and so calls the 9th.
    EXPECT_EQ(twice[0], QStringLiteral("9 番目のレコード（小林）とメールアドレスが同じ"));
    // Records are counted here, not findings: 佐藤 has two problems, so 12 findings lie on 11
    // records.
    EXPECT_EQ(check.recordsWithProblems, 11);
    EXPECT_TRUE(mailingCheckSummary(check).startsWith(
        QStringLiteral("点検: 問題のあるレコード 11件（郵便番号がない 1件、郵便番号が辞書にない 1件、")))
        << mailingCheckSummary(check).toStdString();

    // Without a dictionary the codes and addresses are not judged, the rest is.
    const MailingCheck bare = checkMailing(table, all, nullptr, std::nullopt);
    EXPECT_EQ(bare.counts[std::size_t(MailingProblemKind::UnknownPostalCode)], 0);
    // 伊藤's 10400322-3a fails on its characters alone, so it is found with neither dictionary nor
    // frame.
    EXPECT_EQ(bare.counts[std::size_t(MailingProblemKind::BarcodeNotEncodable)], 1);
    EXPECT_EQ(bare.counts[std::size_t(MailingProblemKind::LabelIncomplete)], 0);
}

// Passes neither dictionary nor frame, so it needs no PostalFolders and is not skipped where the
// data folders cannot be replaced.
TEST(MailingCheck, AGoodListHasNoProblem) {
    RecordTable table;
    table.appendRecord(
        record("山田", "100-0013", "東京都千代田区霞が関1丁目3番2号", "", "10000131-3-2", "a@example.jp"));
    const MailingCheck check = checkMailing(table, {0}, nullptr, std::nullopt);
    EXPECT_TRUE(check.problems.empty());
    EXPECT_EQ(mailingCheckSummary(check), QStringLiteral("点検: 問題は見つかりませんでした。"));
}

// Data with a blank before or after it is printed as it stands, and a blank cannot be carried:
// the label has no bars. The check says so, and 「バーコードを一括作成」 counts it as data other than
// the rules give, to be made again.
TEST(MailingCheck, DataWithABlankAroundItIsNotEncodableAsItPrintsAndIsMadeAgain) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    PostalFolders folders = PostalFolders::system();
    RecordTable table;
    const char* const stored[] = {"10400322-3 ", " 10400322-3", "10400322-3\t", "10400322-3　"};
    // The names differ because the same name with the same code would add SamePerson, and the test
    // expects exactly one kind per record.
    const char* const names[] = {"田中", "佐藤", "鈴木", "高橋"};
    for (std::size_t k = 0; k < std::size(stored); ++k) {
        table.appendRecord(record(names[k], "1040032", "東京都中央区八丁堀2丁目3番", "", stored[k], ""));
    }
    std::vector<int> all(std::size(stored));
    std::iota(all.begin(), all.end(), 0);
    PostalDictionary dictionary;
    const MailingCheck check = checkMailing(table, all, &dictionary, std::nullopt);
    for (const int row : all) {
        SCOPED_TRACE(stored[row]);
        // Encodes the text as the label gets it, not the field, so a blank trimmed on the way to
        // the label would show up here.
        EXPECT_FALSE(encodeCustomerBarcode(labelTextOf(table, row).barcodeData).has_value()); // as printed
        std::vector<MailingProblemKind> found;
        for (const MailingProblem& p : check.problems) {
            if (p.record == row) {
                found.push_back(p.kind);
            }
        }
        // BarcodeDiffers must not come on top, although the data also differs from what the rules
        // give.
        EXPECT_EQ(found, std::vector<MailingProblemKind>{MailingProblemKind::BarcodeNotEncodable});
    }

    const BarcodePlan plan = planBarcodes(dictionary, table, all, true);
    EXPECT_EQ(plan.differs.size(), std::size(stored));
    EXPECT_EQ(plan.same, 0);
    EXPECT_TRUE(
        describeBarcodePlan(table, plan, true).contains(QStringLiteral("「10400322-3 」 → 10400322-3")));
    // The return value counts the records written; the loop after it checks that the blanks are
    // really gone from the table.
    EXPECT_EQ(applyBarcodePlan(table, plan, true), int(std::size(stored)));
    for (const int row : all) {
        EXPECT_EQ(table.field(row, Field::Barcode), QStringLiteral("10400322-3"));
    }
}

} // namespace
