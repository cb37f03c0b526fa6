/*
 * Checks the EUC-JIS-2004 decoder against iconv, with every input of one and two bytes, the
 * three-byte inputs that begin with 8F and a lead from A1 to FE, and one longer text. Both sides
 * give nullopt for bytes they refuse, so comparing their results covers refusals as well as
 * characters. Cut sequences are then checked to be refused.
 */
#include "postal/EucJis2004.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>

namespace {

using userdb::EucJis2004Decoder;

// What glibc's converter, which the tables were generated from, reads the bytes as.
std::optional<QString> iconvRead(QByteArrayView bytes) {
    const iconv_t cd = iconv_open("UTF-16LE", "EUC-JISX0213");
    if (cd == iconv_t(-1)) {
        return std::nullopt;
    }
    QString text(bytes.size() + 2, QChar());
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = std::size_t(bytes.size());
    char* out = reinterpret_cast<char*>(text.data());
    std::size_t outLeft = std::size_t(text.size()) * 2;
    // The second call, without input, flushes what the converter holds back: a kana such as か may
    // still combine with a following mark, so it is not written until more input or the flush
    // decides.
    const bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != std::size_t(-1) &&
                    iconv(cd, nullptr, nullptr, &out, &outLeft) != std::size_t(-1);
    iconv_close(cd);
    if (!ok) {
        return std::nullopt;
    }
    // outLeft counts unused bytes, two to a code unit; what was not written is cut off.
    text.resize(text.size() - qsizetype(outLeft / 2));
    return text;
}

TEST(EucJis2004Table, ReadsEveryOneTwoAndThreeByteInputAsIconvDoes) {
    const EucJis2004Decoder decoder;
    int characters = 0;
    for (int b = 0; b < 256; ++b) {
        const char one[1] = {char(b)};
        EXPECT_EQ(decoder.decode(QByteArrayView(one, 1)), iconvRead(QByteArrayView(one, 1))) << std::hex << b;
        for (int c = 0; c < 256; ++c) {
            const char two[2] = {char(b), char(c)};
            const auto ours = decoder.decode(QByteArrayView(two, 2));
            if (ours != iconvRead(QByteArrayView(two, 2))) {
                ADD_FAILURE() << "bytes " << std::hex << b << ' ' << c;
            }
            // Leaves out pairs that begin with an ASCII byte, which would swell the count past the
            // real characters.
            characters += b >= 0x80 && ours.has_value();
        }
    }
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const char three[3] = {char(0x8F), char(lead), char(trail)};
            const auto ours = decoder.decode(QByteArrayView(three, 3));
            if (ours != iconvRead(QByteArrayView(three, 3))) {
                ADD_FAILURE() << "bytes 8f " << std::hex << lead << ' ' << trail;
            }
            characters += ours.has_value();
        }
    }
    // JIS X 0213's 11,233 characters of the two planes, and the 63 half-width katakana.
    EXPECT_GT(characters, 11000);
}

TEST(EucJis2004Table, ReadsMixedTextAndRefusesACutSequence) {
    const EucJis2004Decoder decoder;
    // "A霞ヶ関" with a combining kana pair (か゚, A4F7) and a character of plane 2 (𠂉, 8FA1A1).
    const QByteArray text = QByteArray("A") + QByteArray::fromHex("b2e2a5f6b4d8a4f78fa1a1");
    EXPECT_EQ(decoder.decode(text), iconvRead(text));
    EXPECT_EQ(decoder.decode(text)->left(4), QString::fromUtf8("A霞ヶ関"));
    EXPECT_EQ(decoder.decode(text.left(text.size() - 1)), std::nullopt);
    EXPECT_EQ(decoder.decode(QByteArray::fromHex("8e")), std::nullopt);
}

} // namespace
