// Which records a mailing goes to, and their e-mail list.
#include "labels/LabelSelection.h"

#include <gtest/gtest.h>

using namespace userdb;

namespace {

// Position f of the string stands for flag f, so each number given must be below kFlagCount.
QString flagsWith(std::initializer_list<int> set) {
    QString flags(kFlagCount, u'0');
    for (const int f : set) {
        flags[f] = u'1';
    }
    return flags;
}

// The address is made from the name, so a label can be traced to its record. Address2 is never set
// and has to come out empty.
Record record(const char* name, const char* postal, const char* mail, const QString& flags) {
    Record r;
    r[Field::Name] = QString::fromUtf8(name);
    r[Field::PostalCode] = QString::fromUtf8(postal);
    r[Field::Address1] = QStringLiteral("住所 ") + r[Field::Name];
    r[Field::Mail] = QString::fromUtf8(mail);
    r[Field::Barcode] = QStringLiteral("1000001");
    r[Field::Flags] = flags;
    return r;
}

// Tests refer to the records by row, a = 0 to f = 5, so a new record belongs at the end.
class Selection : public testing::Test {
protected:
    void SetUp() override {
        table.appendRecord(record("a", "100-0001", "a@example.jp", flagsWith({0, 3})));
        table.appendRecord(record("b", "", "B@Example.JP", flagsWith({3})));
        table.appendRecord(record("c", "　 ", " b@example.jp ", flagsWith({3, 53}))); // blanks only
        table.appendRecord(record("d", "060-0000", "", flagsWith({53})));
        table.appendRecord(record("e", "100-0002", "e@example.jp", QStringLiteral("1111"))); // too short
        // Unlike the short string before it, one that is too long still counts: its first
        // kFlagCount characters are read, so this record has every flag.
        table.appendRecord(record("f", "100-0003", "  ", QString(kFlagCount + 3, u'1')));    // longer
    }
    RecordTable table;
};

// A flag of -1 stands for no flag condition. The postal code condition is applied on top of the
// flag, so flag 3 gives rows 0, 1, 2, 5 and then only 0 and 5.
TEST_F(Selection, AllOneFlagAndOnlyFilledPostalCodes) {
    const struct {
        int flag;
        bool postalOnly;
        std::vector<int> rows;
    } rows[] = {
        {-1, false, {0, 1, 2, 3, 4, 5}},
        {-1, true, {0, 3, 4, 5}}, // blanks alone are no postal code
        {3, false, {0, 1, 2, 5}}, // a flag string shorter than 54 characters sets no flag
        {3, true, {0, 5}},
        {53, false, {2, 3, 5}},
        {0, false, {0, 5}},
        {7, false, {5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "flag " << row.flag << " postal only " << row.postalOnly);
        EXPECT_EQ(selectedRecords(table, {row.flag, row.postalOnly}), row.rows);
    }
}

TEST_F(Selection, EachFlagCountsTheRecordsItWouldSelect) {
    for (const bool postalOnly : {false, true}) {
        SCOPED_TRACE(postalOnly);
        const std::array<int, kFlagCount> counts = flagCounts(table, postalOnly);
        for (int flag = 0; flag < kFlagCount; ++flag) {
            EXPECT_EQ(counts[std::size_t(flag)], int(selectedRecords(table, {flag, postalOnly}).size()))
                << flag;
        }
    }
    // Fixed numbers, since the loop only compares two functions with each other: a, b, c and f
    // carry flag 3, and of these only a and f have a postal code.
    EXPECT_EQ(flagCounts(table, false)[3], 4);
    EXPECT_EQ(flagCounts(table, true)[3], 2);
}

TEST_F(Selection, TheMailingListHoldsEachAddressOnceAndNoEmptyOnes) {
    // " b@example.jp " is B@Example.JP again, in other letters.
    EXPECT_EQ(mailingList(table, selectedRecords(table, {})),
              QStringList({"a@example.jp", "B@Example.JP", "e@example.jp"}));
    // Only the chosen records, in their order.
    EXPECT_EQ(mailingList(table, {2, 1}), QStringList({"b@example.jp"}));
    // Row 3 has an empty address and row 5 only blanks, and neither gives an entry.
    EXPECT_EQ(mailingList(table, {3, 5}), QStringList());
}

TEST_F(Selection, TheLabelSaysTheRecordsAddressLinesAndBarcodeData) {
    const LabelText text = labelTextOf(table, 0);
    EXPECT_EQ(text.postalCode, "100-0001");
    EXPECT_EQ(text.address1, QStringLiteral("住所 a"));
    EXPECT_EQ(text.address2, "");
    EXPECT_EQ(text.name, "a");
    EXPECT_EQ(text.barcodeData, "1000001");
    // Rows count from 0 in the code but from 1 in the text shown, so row 1 is called the 2nd
    // record.
    EXPECT_EQ(recordName(table, 1), QStringLiteral("2 番目のレコード（b）"));
}

} // namespace
