#include "ShiftJis.h"

#include "Cp932Tables.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::ShiftJis {

using namespace tables;

namespace {

constexpr char16_t kSubstitute = u'\uFFFD';

bool isTrailByte(uchar b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

constexpr quint64 kOnes = 0x0101010101010101ULL;
constexpr quint64 kHighBits = kOnes * 0x80;

quint64 wordAt(const uchar* p) {
    quint64 word;
    std::memcpy(&word, p, 8);
    return word;
}

// Most of a data file is ASCII: quotes, commas, digits, the flags. Eight bytes at a time while
// none has its high bit set.
qsizetype skipAscii(const uchar* p, qsizetype i, qsizetype n) {
    while (i + 8 <= n && !(wordAt(p + i) & kHighBits)) {
        i += 8;
    }
    return i;
}

// The length of the character at p[i], or 0 when it is not code page 932.
int characterLength(const uchar* p, qsizetype i, qsizetype n) {
    const uchar b = p[i];
    if (b < 0x80) {
        return 1;
    }
    const char16_t single = kSingleByte[b];
    if (single == kLeadByte) {
        return i + 1 < n && kPairs[pairIndex(b, p[i + 1])] != kNoCharacter ? 2 : 0;
    }
    return single == kNoCharacter ? 0 : 1;
}

} // namespace

qsizetype firstInvalid(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while ((i = skipAscii(p, i, n)) < n) {
        const int length = characterLength(p, i, n);
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return -1;
}

Scan scanTo(QByteArrayView bytes, qsizetype from, char stop) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    const quint64 stops = kOnes * uchar(stop);
    qsizetype i = from;
    while (i < n) {
        if constexpr (std::endian::native == std::endian::little) {
            if (i + 8 <= n) {
                const quint64 word = wordAt(p + i);
                if (!(word & kHighBits)) {
                    const quint64 x = word ^ stops;
                    // The lowest byte flagged is the first `stop` (flags above a true one may be
                    // false).
                    if (const quint64 found = (x - kOnes) & ~x & kHighBits) {
                        return {i + std::countr_zero(found) / 8, false};
                    }
                    i += 8;
                    continue;
                }
            }
        }
        // A character at a time through the next eight bytes.
        for (const qsizetype wordEnd = std::min(i + 8, n); i < wordEnd;) {
            if (p[i] == uchar(stop)) {
                return {i, false};
            }
            const int length = characterLength(p, i, n);
            if (length == 0) {
                return {i, true};
            }
            i += length;
        }
    }
    return {};
}

qsizetype decodeInto(QByteArrayView bytes, char16_t* const start, bool* valid) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    char16_t* out = start;
    bool ok = true;
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n && !(wordAt(p + i) & kHighBits)) {
            for (int k = 0; k < 8; ++k) {
                out[k] = p[i + k];
            }
            out += 8;
            i += 8;
            continue;
        }
        const uchar b = p[i];
        if (b < 0x80) {
            *out++ = b;
            ++i;
            continue;
        }
        const char16_t single = kSingleByte[b];
        if (single != kLeadByte) {
            ok = ok && single != kNoCharacter;
            *out++ = single == kNoCharacter ? kSubstitute : single;
            ++i;
        } else if (i + 1 < n && kPairs[pairIndex(b, p[i + 1])] != kNoCharacter) {
            *out++ = kPairs[pairIndex(b, p[i + 1])];
            i += 2;
        } else {
            // A pair without a character stands for one; a lead byte before a byte that cannot
            // follow it stands alone, so that a quote or a line end after it stays what it is.
            ok = false;
            *out++ = kSubstitute;
            i += (i + 1 < n && isTrailByte(p[i + 1])) ? 2 : 1;
        }
    }
    if (valid) {
        *valid = ok;
    }
    return out - start;
}

bool decode(QByteArrayView bytes, QString& text) {
    text.resize(bytes.size()); // never more characters than bytes
    bool ok = true;
    text.truncate(decodeInto(bytes, reinterpret_cast<char16_t*>(text.data()), &ok));
    return ok;
}

Decoded decode(QByteArrayView bytes) {
    Decoded result;
    result.ok = decode(bytes, result.text);
    return result;
}

std::optional<Unmappable> encodeAppending(QStringView text, QByteArray& bytes) {
    const qsizetype before = bytes.size();
    if (bytes.capacity() < before + 2 * text.size()) {
        bytes.reserve(std::max(before + 2 * text.size(), 2 * bytes.capacity()));
    }
    bytes.resize(before + 2 * text.size()); // never more than two bytes a character
    char* const start = bytes.data() + before;
    char* out = start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const std::uint16_t code = kEncode[c];
        if (code == kUnmappable) {
            bytes.truncate(out - bytes.constData());
            const bool pair =
                QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            // Code page 932 has nothing outside the BMP: a pair is one character that it cannot hold.
            return Unmappable{pair ? QChar::surrogateToUcs4(c, text[i + 1].unicode()) : char32_t(c), i};
        }
        if (code < 0x100) {
            *out++ = char(code);
        } else {
            *out++ = char(code >> 8);
            *out++ = char(code & 0xFF);
        }
    }
    bytes.truncate(out - bytes.constData());
    return std::nullopt;
}

Encoded encode(QStringView text) {
    Encoded result;
    result.unmappable = encodeAppending(text, result.bytes);
    return result;
}

QString describe(char32_t codePoint) {
    const char32_t one[1] = {codePoint};
    QString shown = QString::fromUcs4(one, 1);
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
        shown.clear(); // a control character would garble the message; the code says it all
    }
    const QString code = QStringLiteral("U+%1").arg(quint32(codePoint), 4, 16, QLatin1Char('0')).toUpper();
    return shown.isEmpty() ? QStringLiteral("(%1)").arg(code) : QStringLiteral("「%1」(%2)").arg(shown, code);
}

} // namespace platform::ShiftJis
