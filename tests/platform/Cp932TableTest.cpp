// The generated code page 932 tables against the library they were made from, for every input.
#include "ShiftJis.h"

#include <QList>

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <set>
#include <string>

using namespace platform;

namespace {

// Owns one conversion descriptor for its lifetime. iconv_open reports failure as iconv_t(-1),
// which must not be closed, so tests assert valid() before the first convert().
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (m_cd != iconv_t(-1)) {
            iconv_close(m_cd);
        }
    }
    bool valid() const { return m_cd != iconv_t(-1); }
    std::optional<QByteArray> convert(QByteArrayView in) {
        // Null buffers put the descriptor back in its initial state, so an input refused halfway,
        // such as a lone lead byte, cannot affect the next one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Ample for the one or two bytes passed in here. outLeft counts the bytes left unused: one
        // UTF-16 unit leaves 14, and 16 - 14 = 2 are kept.
        QByteArray out(16, '\0');
        char* inp = const_cast<char*>(in.data());
        std::size_t inLeft = std::size_t(in.size());
        char* outp = out.data();
        std::size_t outLeft = std::size_t(out.size());
        // Invalid and incomplete input both end here. A positive return counts irreversible
        // conversions and is still a success, which the writing test relies on to see one-way
        // mappings.
        if (iconv(m_cd, &inp, &inLeft, &outp, &outLeft) == std::size_t(-1)) {
            return std::nullopt;
        }
        out.truncate(out.size() - qsizetype(outLeft));
        return out;
    }

private:
    iconv_t m_cd;
};

std::optional<QString> iconvRead(Iconv& cd, QByteArrayView bytes) {
    const auto out = cd.convert(bytes);
    if (!out) {
        return std::nullopt;
    }
    // The output is in bytes, two to a UTF-16 unit.
    return QString(reinterpret_cast<const QChar*>(out->constData()), out->size() / 2);
}

std::optional<QString> ourRead(QByteArrayView bytes) {
    const ShiftJis::Decoded d = ShiftJis::decode(bytes);
    return d.ok ? std::optional<QString>(d.text) : std::nullopt;
}

TEST(Cp932Table, ReadsEveryOneAndTwoByteInputAsIconvDoes) {
    Iconv cd("UTF-16LE", "CP932");
    ASSERT_TRUE(cd.valid());
    std::set<int> refusedSingles;
    for (int b = 0; b < 256; ++b) {
        const char in[1] = {char(b)};
        SCOPED_TRACE(testing::Message() << "byte " << std::hex << b);
        const auto ours = ourRead(QByteArrayView(in, 1));
        EXPECT_EQ(ours, iconvRead(cd, QByteArrayView(in, 1)));
        // A lead byte is refused alone only because its second byte is missing, so it is left out
        // of the set.
        if (!ours && !ShiftJis::isLeadByte(char(b))) {
            refusedSingles.insert(b);
        }
    }
    // Windows reads these as U+0080 and U+F8F0 to U+F8F3; no text typed on Windows holds them.
    EXPECT_EQ(refusedSingles, (std::set<int>{0x80, 0xA0, 0xFD, 0xFE, 0xFF}));

    int pairs = 0;
    for (int code = 0; code < 65536; ++code) {
        // High byte first: 0x4142 is the two single characters "AB". Such inputs are compared too,
        // but only those starting with a lead byte count as pairs.
        const char in[2] = {char(code >> 8), char(code & 0xFF)};
        const auto ours = ourRead(QByteArrayView(in, 2));
        const auto theirs = iconvRead(cd, QByteArrayView(in, 2));
        if (ours != theirs) {
            ADD_FAILURE() << "bytes " << std::hex << code;
        }
        pairs += ShiftJis::isLeadByte(in[0]) && ours.has_value();
    }
    // Windows' 7,724 characters in pairs and the 1,880 of the user-defined area (F040 to F9FC).
    EXPECT_EQ(pairs, 9604);
}

TEST(Cp932Table, WritesEveryCodePointOfTheBmpAsIconvDoesWhereItReadsBack) {
    Iconv cd("CP932", "UTF-16LE");
    ASSERT_TRUE(cd.valid());
    std::set<char16_t> oneWayAccepted;
    std::set<char16_t> oneWayRefused;
    for (int c = 0; c < 65536; ++c) {
        const QChar ch{char16_t(c)};
        const ShiftJis::Encoded ours = ShiftJis::encode(QStringView(&ch, 1));
        if (ch.isSurrogate()) {
            EXPECT_FALSE(ours.ok()) << std::hex << c; // half a character
            continue;
        }
        const char16_t unit = char16_t(c);
        const auto theirs = cd.convert(QByteArrayView(reinterpret_cast<const char*>(&unit), 2));
        if (ours.ok()) {
            // An empty optional differs from any bytes, so a character that only our table accepts
            // fails here as well.
            if (theirs != ours.bytes) {
                ADD_FAILURE() << "U+" << std::hex << c;
            }
            // Some characters share their bytes with another one: U+301C is written as 81 60,
            // which reads back as U+FF5E.
            if (ShiftJis::decode(ours.bytes).text != QString(ch)) {
                oneWayAccepted.insert(unit);
            }
        } else {
            EXPECT_EQ(ours.unmappable->codePoint, char32_t(c));
            // Refused by us but written by iconv; the set below pins down exactly which characters
            // may do this.
            if (theirs) {
                oneWayRefused.insert(unit);
            }
        }
    }
    // The JIS forms typed on Linux and macOS, written as Windows writes them.
    EXPECT_EQ(oneWayAccepted, (std::set<char16_t>{0x301C, 0x2016, 0x2212, 0x00A2, 0x00A3, 0x00AC, 0x2014}));
    // What iconv writes as 5C and 7E, which read back as "\" and "~".
    EXPECT_EQ(oneWayRefused, (std::set<char16_t>{0x00A5, 0x203E}));
}

} // namespace
