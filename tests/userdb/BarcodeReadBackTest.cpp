// The encoder against an independent reader of the customer barcode: what is encoded reads back.
#include "labels/CustomerBarcode.h"

#include "PdfReadBack.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomerBarcodeReadBack, EncodedDataReadsBackUpToTheTwentiethPosition) {
    const struct {
        const char* data;
        const char* read;
    } rows[] = {
        {"12345673-2-1", "12345673-2-1"},
        {"", ""},
        {"10000016-17", "10000016-17"},
        {"1000001B9Z", "1000001B9Z"},
        {"0600000C3-A1-5T", "0600000C3-A1-5T"},
        {"12345678901234567890123", "12345678901234567890"},
        {"1234567-1-2-3-4-5-6-7-8x", "1234567-1-2-3-4-5-6-"},
        {"1234567-1-2-3-4-5-6A", "1234567-1-2-3-4-5-6?"}, // only the control code fits at position 20
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data);
        const std::optional<QString> bars = userdb::encodeCustomerBarcode(QString::fromLatin1(row.data));
        ASSERT_TRUE(bars.has_value());
        EXPECT_EQ(testsupport::readCustomerBarcode(*bars), QString::fromLatin1(row.read));
    }
}

TEST(CustomerBarcodeReadBack, TheReaderRejectsACorruptedCode) {
    QString bars = *userdb::encodeCustomerBarcode(QStringLiteral("12345673-2-1"));
    bars[5] = bars[5] == u'1' ? u'2' : u'1'; // one bar of the second digit changed
    EXPECT_FALSE(testsupport::readCustomerBarcode(bars).has_value());
}

} // namespace
