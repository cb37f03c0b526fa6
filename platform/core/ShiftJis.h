#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Code page 932 exactly as Windows reads and writes it, so that the files of both programs are
// what Windows programs read and write: every byte from 00 to 7F is itself (5C is "\", 7E is "~",
// 1A, 1C and 7F too), 81 60 is U+FF5E and 81 7C is U+FF0D. The JIS forms that Linux and macOS
// input methods type for seven of Windows' characters (U+301C 〜, U+2016 ‖, U+2212 −, U+00A2 ¢,
// U+00A3 £, U+00AC ¬, U+2014 —) are written as Windows writes those. Any other character that
// code page 932 cannot hold, or that would read back as another one (U+00A5 ¥ as 5C would come
// back as "\"), is reported, never replaced by a substitute byte.
namespace ShiftJis {

struct Unmappable {
    char32_t codePoint = 0;
    qsizetype index = 0; // UTF-16 index of the character in the encoded text
};

struct Encoded {
    QByteArray bytes; // complete only when `unmappable` is empty
    std::optional<Unmappable> unmappable;
    bool ok() const { return !unmappable.has_value(); }
};

struct Decoded {
    QString text;
    bool ok = true; // false when the bytes are not valid code page 932 (U+FFFD stands in)
};

Encoded encode(QStringView text);
// The same appended to `bytes`; on failure `bytes` holds part of `text` after what it held.
std::optional<Unmappable> encodeAppending(QStringView text, QByteArray& bytes);

Decoded decode(QByteArrayView bytes);
// The same into `text`, reusing its storage: for readers that decode many short pieces.
bool decode(QByteArrayView bytes, QString& text);
// The same into `out`, which has room for bytes.size() characters (never more are written); gives
// the number written, and in *valid whether the bytes were code page 932.
qsizetype decodeInto(QByteArrayView bytes, char16_t* out, bool* valid = nullptr);

// The index of the first byte that does not begin a character of code page 932 (a byte Windows
// does not read, a lead byte whose pair has no character or that is cut off), or -1.
qsizetype firstInvalid(QByteArrayView bytes);
// Looks from `from` for the byte `stop`, an ASCII byte below 40 (a quotation mark, a comma, a
// line end) that is never part of a double-byte character, and checks on the way that the bytes
// before it are code page 932.
struct Scan {
    qsizetype at = -1;    // where `stop` is, or the byte that is not code page 932; -1: neither
    bool invalid = false; // `at` is a byte that is not code page 932
};
Scan scanTo(QByteArrayView bytes, qsizetype from, char stop);
// The first byte of a two-byte character. Bytes from 00 to 3F (quotes, commas, line ends) are
// never part of one.
inline bool isLeadByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// "「é」(U+00E9)": how messages name a character.
QString describe(char32_t codePoint);

} // namespace ShiftJis
} // namespace platform
