#include "ShiftJis.h"

#include <QList>

#include <gtest/gtest.h>

using platform::ShiftJis::decode;
using platform::ShiftJis::describe;
using platform::ShiftJis::encode;

namespace {

struct EncodeCase {
    const char* utf8;
    const char* expectedHex; // bytes of code page 932
};

// The look-alike characters the documents depend on, and the Windows-compatible mappings that a
// strict JIS table would get wrong (wave dash, minus sign).
const EncodeCase kEncodeCases[] = {
    {"", ""},
    {"ReadMe.txt\r\n", "52 65 61 64 4d 65 2e 74 78 74 0d 0a"},
    {"\u3000", "81 40"},     // ideographic space
    {"\uFFE3", "81 50"},     // full-width macron
    {"\uFF64", "a4"},        // half-width ideographic comma
    {"\u30FB", "81 45"},     // katakana middle dot
    {"\uFF1A", "81 46"},     // full-width colon
    {"\uFF5E", "81 60"},     // full-width tilde
    {"\uFF0D", "81 7c"},     // full-width hyphen-minus
    {"\u2605", "81 9a"},     // black star
    {"ﾌｧｲﾙ", "cc a7 b2 d9"}, // half-width katakana: one byte each
    {"【ソ フ ト名】", "81 79 83 5c 20 83 74 20 83 67 96 bc 81 7a"},
};

TEST(ShiftJis, EncodesTheCharactersTheDocumentsUse) {
    for (std::size_t i = 0; i < std::size(kEncodeCases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << kEncodeCases[i].utf8);
        const auto encoded = encode(QString::fromUtf8(kEncodeCases[i].utf8));
        ASSERT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.bytes.toHex(' ').toStdString(), kEncodeCases[i].expectedHex);
        const auto back = decode(encoded.bytes);
        EXPECT_TRUE(back.ok);
        EXPECT_EQ(back.text, QString::fromUtf8(kEncodeCases[i].utf8));
    }
}

TEST(ShiftJis, NamesTheFirstCharacterItCannotHold) {
    struct Case {
        const char* utf8;
        char32_t codePoint;
        qsizetype index;
    } cases[] = {
        {"caf\u00e9", 0xE9, 3},
        {"ok\U0001F600then\u00e9", 0x1F600, 2}, // outside the BMP: one character, two code units
        {"\u20AC", 0x20AC, 0},                  // the euro sign has no code page 932 byte
        {"No\uF86F1", 0xF86F, 2},               // ICU gives it the bytes of "№", which read back as "№"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const auto encoded = encode(QString::fromUtf8(c.utf8));
        ASSERT_FALSE(encoded.ok());
        EXPECT_EQ(encoded.unmappable->codePoint, c.codePoint);
        EXPECT_EQ(encoded.unmappable->index, c.index);
    }
    EXPECT_EQ(describe(0xE9), QString::fromUtf8("「é」(U+00E9)"));
    EXPECT_EQ(describe(0x1F600), QString::fromUtf8("「\U0001F600」(U+1F600)"));
    EXPECT_EQ(describe(0x07), QStringLiteral("(U+0007)"));
}

TEST(ShiftJis, FindsTheCharacterItCannotHoldInALongText) {
    // Long texts are searched by halves; every position must still come out exact, a character
    // outside the BMP included, wherever the halves fall.
    const QString filler = QString::fromUtf8("山田太郎,").repeated(500);
    for (const qsizetype at :
         {qsizetype(0), qsizetype(63), qsizetype(64), qsizetype(1001), filler.size() - 1, filler.size()}) {
        for (const char* bad : {"\u00e9", "\U0001F600"}) {
            SCOPED_TRACE(testing::Message() << "at " << at << " " << bad);
            QString text = filler;
            text.insert(at, QString::fromUtf8(bad));
            text.append(QString::fromUtf8("\u20AC")); // a later one must not be the one named
            const auto encoded = encode(text);
            ASSERT_FALSE(encoded.ok());
            EXPECT_EQ(encoded.unmappable->index, at);
            EXPECT_EQ(encoded.unmappable->codePoint, QString::fromUtf8(bad).toUcs4().front());
        }
    }
}

TEST(ShiftJis, RefusesBytesThatAreNotCodePage932) {
    EXPECT_FALSE(decode(QByteArray("\x82\xa0\xff", 3)).ok); // 0xFF is no lead byte
    EXPECT_FALSE(decode(QByteArray("\x82\xa0\x82", 3)).ok); // a lead byte cut off at the end
    EXPECT_TRUE(decode(QByteArray("\x82\xa0\xb1", 3)).ok);
}

} // namespace
