#pragma once

#include <QByteArray>
#include <QString>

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
    QByteArray bytes;                   // complete only when `unmappable` is empty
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

} // namespace ShiftJis
} // namespace platform
