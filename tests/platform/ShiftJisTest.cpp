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

namespace {

// Where Windows' code page 932 differs from the tables other systems have (ICU's IBM-943 swaps
// 1A, 1C and 7F; JIS tables read 81 60 as U+301C; ¥ as 5C reads back as "\").
struct WindowsCase {
    const char* what;
    char32_t codePoint;
    const char* writtenHex; // "" when refused
    char32_t readsBackAs;
};
const WindowsCase kWindowsCases[] = {
    {"SUB", 0x1A, "1a", 0x1A},
    {"FS", 0x1C, "1c", 0x1C},
    {"DEL", 0x7F, "7f", 0x7F},
    {"backslash", 0x5C, "5c", 0x5C},
    {"tilde", 0x7E, "7e", 0x7E},
    {"full-width tilde", 0xFF5E, "81 60", 0xFF5E},
    {"wave dash typed on Linux", 0x301C, "81 60", 0xFF5E},
    {"parallel to", 0x2225, "81 61", 0x2225},
    {"double vertical line typed on Linux", 0x2016, "81 61", 0x2225},
    {"full-width hyphen-minus", 0xFF0D, "81 7c", 0xFF0D},
    {"minus sign typed on Linux", 0x2212, "81 7c", 0xFF0D},
    {"full-width cent", 0xFFE0, "81 91", 0xFFE0},
    {"cent typed on Linux", 0x00A2, "81 91", 0xFFE0},
    {"full-width pound", 0xFFE1, "81 92", 0xFFE1},
    {"pound typed on Linux", 0x00A3, "81 92", 0xFFE1},
    {"full-width not", 0xFFE2, "81 ca", 0xFFE2},
    {"not typed on Linux", 0x00AC, "81 ca", 0xFFE2},
    {"horizontal bar", 0x2015, "81 5c", 0x2015},
    {"em dash typed on Linux", 0x2014, "81 5c", 0x2015},
    {"full-width yen", 0xFFE5, "81 8f", 0xFFE5},
    {"yen sign: 5C would read back as a backslash", 0xA5, "", 0},
    {"overline: 7E would read back as a tilde", 0x203E, "", 0},
    {"Windows' own 80 is no text", 0x80, "", 0},
    {"approximately equal: the JIS row, not the NEC one", 0x2252, "81 e0", 0x2252},
    {"roman numeral one: the NEC row, not the IBM one", 0x2160, "87 54", 0x2160},
    {"small roman one: the IBM row, not the NEC-selected one", 0x2170, "fa 40", 0x2170},
    {"a kanji of the IBM extension", 0x7E8A, "fa 5c", 0x7E8A},
    {"user-defined area", 0xE000, "f0 40", 0xE000},
};

TEST(ShiftJis, WritesAndReadsAsWindowsDoes) {
    for (const WindowsCase& c : kWindowsCases) {
        SCOPED_TRACE(c.what);
        const QString text = QString::fromUcs4(&c.codePoint, 1);
        const auto encoded = encode(QStringLiteral("a") + text);
        if (*c.writtenHex == '\0') {
            ASSERT_FALSE(encoded.ok());
            EXPECT_EQ(encoded.unmappable->codePoint, c.codePoint);
            EXPECT_EQ(encoded.unmappable->index, 1);
            continue;
        }
        ASSERT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.bytes.mid(1).toHex(' ').toStdString(), c.writtenHex);
        const auto back = decode(encoded.bytes);
        EXPECT_TRUE(back.ok);
        EXPECT_EQ(back.text, QStringLiteral("a") + QString::fromUcs4(&c.readsBackAs, 1));
    }
    // The bytes Windows reads differently from ICU, read on their own.
    EXPECT_EQ(decode(QByteArray("\x1a\x1c\x7f\x5c\x7e", 5)).text, QStringLiteral("\x1a\x1c\x7f\\~"));
    EXPECT_EQ(decode(QByteArray("\xed\x40\xee\xef\x87\x90", 6)).text, QString::fromUtf8("纊ⅰ≒"));
}

TEST(ShiftJis, ABrokenSequenceIsOneSubstituteAndWhatFollowsStaysItself) {
    const struct {
        QByteArray bytes;
        const char* text;
        qsizetype invalidAt;
    } cases[] = {
        {QByteArray("a\x82\"b"), "a\uFFFD\"b", 1},       // a lead byte before a quote
        {QByteArray("\x85\x40,"), "\uFFFD,", 0},         // a pair without a character
        {QByteArray("ab\xff\r\n"), "ab\uFFFD\r\n", 2},   // a byte Windows does not read
        {QByteArray("\x82\xa0\x82"), "\u3042\uFFFD", 2}, // cut off at the end
        {QByteArray("\x82\xa0\xb1 ok"), "\u3042\uFF71 ok", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        const auto decoded = decode(c.bytes);
        EXPECT_EQ(decoded.ok, c.invalidAt < 0);
        EXPECT_EQ(decoded.text, QString::fromUtf8(c.text));
        EXPECT_EQ(platform::ShiftJis::firstInvalid(c.bytes), c.invalidAt);
    }
}

} // namespace
