/*
 * Checks encodeCustomerBarcode from the outside: text goes in, and either a string of bar digits
 * or an empty optional comes back. A table covers whole barcodes, the cut at twenty positions and
 * refusals, while two further tests look at blanks and at each letter from A to Z. Table rows pass
 * through one helper that strips their reading blanks; the other two tests hand their input over
 * as it stands.
 */
#include "labels/CustomerBarcode.h"

#include <gtest/gtest.h>

using userdb::encodeCustomerBarcode;

namespace {

// Rows are written with blanks between characters and between symbols for reading only; they are
// removed before use. A missing result is a refusal.
struct Row {
    const char* what;
    const char* data;
    const char* bars;
};

// Removes only the ASCII blank, so the full-width characters in the refusal rows still reach the
// encoder.
QString compact(const char* spaced) {
    return QString::fromUtf8(spaced).remove(QLatin1Char(' '));
}

TEST(CustomerBarcode, EncodesOrRefusesEveryRowOfTheTable) {
    // Bars read as start 13, twenty data symbols, a check symbol and stop 31. The check value
    // lifts the sum to a multiple of 19: in the first row the digits give 34, two hyphens 20 and
    // eight fillers 112, so 166 needs 5 to reach 171, and 141 is the symbol for 5.
    const Row rows[] = {
        {"postal code and address number 3-2-1 (sum 166, check 5)", "1 2 3 4 5 6 7 3 - 2 - 1",
         "13 114 132 312 123 141 321 213 312 414 132 414 114 432 432 432 432 432 432 432 432 141 31"},
        {"empty data: twenty fillers, check 5", "",
         "13 432 432 432 432 432 432 432 432 432 432 432 432 432 432 432 432 432 432 432 432 141 31"},
        {"check sum a multiple of 19 gives check value 0", "1 0 0 0 0 0 1 6 - 1 7",
         "13 114 144 144 144 144 144 114 321 414 114 213 432 432 432 432 432 432 432 432 432 144 31"},
        {"letter beginning at position 20 keeps only its control code",
         "1 2 3 4 5 6 7 - 1 - 2 - 3 - 4 - 5 - 6 A",
         "13 114 132 312 123 141 321 213 414 114 414 132 414 312 414 123 414 141 414 321 324 234 31"},
        {"CC2 and CC3 letters at position 20 likewise", "1 2 3 4 5 6 7 - 1 - 2 - 3 - 4 - 5 - 6 T",
         "13 114 132 312 123 141 321 213 414 114 414 132 414 312 414 123 414 141 414 321 342 342 31"},
        {"", "1 2 3 4 5 6 7 - 1 - 2 - 3 - 4 - 5 - 6 Z",
         "13 114 132 312 123 141 321 213 414 114 414 132 414 312 414 123 414 141 414 321 234 324 31"},
        {"only the first 20 positions count; a bad character after them is not looked at",
         "1 2 3 4 5 6 7 - 1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 x",
         "13 114 132 312 123 141 321 213 414 114 414 132 414 312 414 123 414 141 414 321 414 432 31"},
        {"exactly 20 positions: no filler", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0",
         "13 114 132 312 123 141 321 213 231 411 144 114 132 312 123 141 321 213 231 411 144 141 31"},
        {"23 digits: the first 20", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3",
         "13 114 132 312 123 141 321 213 231 411 144 114 132 312 123 141 321 213 231 411 144 141 31"},
        {"letters inside the data area take two positions: control code, then digit", "1 0 0 0 0 0 1 B 9 Z",
         "13 114 144 144 144 144 144 114 324 114 411 234 141 432 432 432 432 432 432 432 432 111 31"},
        {"lower-case letter", "1 2 3 4 5 6 7 a", nullptr},
        {"full-width digit", "1 2 3 4 5 6 ７", nullptr},
        {"full-width hyphen", "1 2 3 4 5 6 7 3 － 2", nullptr},
        {"katakana long mark used as a hyphen", "1 2 3 4 5 6 7 3 ー 2", nullptr},
        {"a bad character at position 20", "1 2 3 4 5 6 7 - 1 - 2 - 3 - 4 - 5 - 6 a", nullptr},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        // The index identifies a row whose description is empty.
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << row.what);
        const std::optional<QString> bars = encodeCustomerBarcode(compact(row.data));
        // A null bars pointer marks a refusal; continuing here keeps it away from compact and the
        // optional from being dereferenced.
        if (!row.bars) {
            EXPECT_FALSE(bars.has_value()) << bars.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(bars.has_value());
        EXPECT_EQ(bars->toStdString(), compact(row.bars).toStdString());
        // 2 start + 21 symbols of 3 + 2 stop = 67, however short the data is.
        EXPECT_EQ(bars->size(), 67);
    }
}

TEST(CustomerBarcode, ABlankIsRefusedWhereverItStandsInTheDataArea) {
    // Nothing is trimmed: a leading, inner or trailing blank is a character like any other.
    for (const char* data : {" 1234567", "1234567 3-2-1", "1234567\t", "1234567　"}) {
        SCOPED_TRACE(data);
        // compact is bypassed here, since it would take out the very blanks being tested.
        EXPECT_FALSE(encodeCustomerBarcode(QString::fromUtf8(data)).has_value());
    }
}

TEST(CustomerBarcode, EveryLetterCarriesItsControlCodeAndDigit) {
    // A to J are CC1 (324) with 0 to 9, K to T CC2 (342), U to Z CC3 (234).
    const char* digitSymbols[] = {"144", "114", "132", "312", "123", "141", "321", "213", "231", "411"};
    for (int index = 0; index < 26; ++index) {
        const QChar letter(u'A' + index);
        SCOPED_TRACE(QString(letter).toStdString());
        const std::optional<QString> bars = encodeCustomerBarcode(QString(letter));
        ASSERT_TRUE(bars.has_value());
        const char* control = index < 10 ? "324" : index < 20 ? "342" : "234";
        // Skips the two start digits and takes two symbols: Z has index 25, so 234 is followed by
        // the symbol for 5, giving 234141.
        EXPECT_EQ(bars->mid(2, 6).toStdString(), std::string(control) + digitSymbols[index % 10]);
        EXPECT_EQ(bars->size(), 67);
    }
}

} // namespace
