#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace platform {

// Code page 932 through ICU's "Shift_JIS" table (the Windows-compatible one on Debian: U+FF5E
// encodes as 81 60, U+FF0D as 81 7C). A character the table cannot hold is reported, never
// replaced by a substitute byte.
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
    bool ok = true; // false when the bytes are not valid code page 932 (a substitute stands in)
};

Encoded encode(QStringView text);
Decoded decode(QByteArrayView bytes);

// "「é」(U+00E9)": how messages name a character.
QString describe(char32_t codePoint);

// Decodes many short pieces of a file, each on its own, with one converter: making a converter
// costs more than decoding a short piece. For readers that find their items in the bytes (quotes,
// commas and line ends are never part of a double-byte character).
class PieceDecoder {
public:
    PieceDecoder();
    // False when `bytes` are not valid code page 932; `text` then holds a substitute.
    bool decode(QByteArrayView bytes, QString& text);
    // The same into a buffer of the decoder's own, valid until the next call: for pieces that are
    // split further before anything is kept.
    std::optional<QStringView> decodeTemporary(QByteArrayView bytes);

private:
    QStringDecoder m_decoder;
    QString m_buffer;
};

} // namespace ShiftJis
} // namespace platform
