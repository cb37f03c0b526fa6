/*
 * Tests the two directions between numbers and typed text with tables of examples: plainDecimal
 * writes a double as text, numericValue reads the number at the start of a text, and
 * finiteNumericValue does the same but gives no value when the number is too large for a double.
 */
#include "labels/PlainNumber.h"

#include <limits>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using userdb::numericValue;
using userdb::plainDecimal;

namespace {

TEST(PlainDecimal, WritesNumbersWithoutExponentPaddingOrNoise) {
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {5, "5"},
        {51.5, "51.5"},
        {0, "0"},
        {-0.0, "0"},
        {46.5, "46.5"},
        {-3, "-3"},
        {43.5, "43.5"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.3"},             // the binary noise lies past the 15th digit
        {1.0 / 3, "0.333333333333333"}, // 15 significant digits, no more
        {2.0 / 3, "0.666666666666667"}, // rounded, not cut
        {123456789.123456789, "123456789.123457"},
        {999999999999999.9, "1000000000000000"},
        {1e20, "100000000000000000000"}, // no exponent
        {1e-7, "0.0000001"},
        {-0.000125, "-0.000125"},
        {32767, "32767"},
        {100, "100"}, // zeros before the point stay
        {10.5 + 30 + 4 + 7 + 3.5 + 2, "57"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The trace names the row, since the rows share one check and its line alone would not
        // tell which failed.
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << rows[i].text);
        EXPECT_EQ(plainDecimal(rows[i].value).toStdString(), rows[i].text);
    }
}

TEST(NumericValue, TakesTheLeadingDecimalNumberOfATypedText) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"5", 5},       {"2.5mm", 2.5}, {"", 0},
        {"abc", 0},     {"mm5", 0},                          // must begin with the number
        {"-3", -3},     {"+4", 4},      {" 1 2 . 5 ", 12.5}, // blanks anywhere in it are ignored
        {"- 3", -3},    {".5", 0.5},    {"7.", 7},
        {"1.2.3", 1.2}, // one decimal point
        {"--3", 0},     {"-", 0},       {".", 0},
        {"0012", 12},   {"5e3", 5}, // no exponent
        {"５", 0},                  // full-width digits are not a number here
        {"-0", 0},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << ": \"" << rows[i].text << "\"");
        const double value = numericValue(QString::fromUtf8(rows[i].text));
        EXPECT_DOUBLE_EQ(value, rows[i].value);
        // The comparison above takes -0.0 and 0.0 for equal, so the sign needs a check of its own;
        // "-0" and "-" are the rows that could bring it out.
        EXPECT_FALSE(std::signbit(value) && value == 0) << "negative zero would show as -0";
    }
}

TEST(NumericValue, ANumberTooLargeForADoubleIsNoFiniteValue) {
    // A double ends near 1.8e308, so 400 nines overflow, while the 1 followed by 300 zeros below
    // still fits.
    const std::string nines(400, '9');
    // This is 1e-401, far under the smallest double above zero, about 4.9e-324.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const struct {
        std::string text;
        std::optional<double> value;
    } rows[] = {
        {nines, std::nullopt},
        {"-" + nines, std::nullopt},
        {nines + ".5mm", std::nullopt},
        {"0000" + nines, std::nullopt},
        {tiny, 0.0}, // too small to tell from 0
        {"-" + tiny, 0.0},
        {"1" + std::string(300, '0'), 1e300}, // large, but a double holds it
        {"5", 5.0},
        {"abc", 0.0},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << ": \"" << rows[i].text.substr(0, 20) << "...\"");
        const std::optional<double> value = userdb::finiteNumericValue(QString::fromStdString(rows[i].text));
        // Asserted, not expected, because the comparison below reads both optionals. Text without
        // a number, such as "abc", has the value 0; no value means overflow.
        ASSERT_EQ(value.has_value(), rows[i].value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *rows[i].value);
            // Where the value is finite, both functions have to agree.
            EXPECT_DOUBLE_EQ(numericValue(QString::fromStdString(rows[i].text)), *value);
        }
    }
}

} // namespace
