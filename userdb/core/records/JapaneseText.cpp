#include "records/JapaneseText.h"

#include "ShiftJis.h"

#include <QStringDecoder>

#include <algorithm>

namespace userdb {

namespace {

// A JIS X 0208 pair (each byte 21 to 7E) as its code page 932 bytes: JIS row r is Shift_JIS
// lead byte (r + 1) / 2 offset into 81-9F or E0-EF, the cell in the lower or upper half of the
// trail bytes by the row's parity.
void appendJisPair(unsigned char j1, unsigned char j2, QByteArray& out) {
    const unsigned char lead = static_cast<unsigned char>(((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0));
    unsigned char trail;
    if (j1 & 1) {
        trail = static_cast<unsigned char>(j2 + (j2 >= 0x60 ? 0x20 : 0x1F));
    } else {
        trail = static_cast<unsigned char>(j2 + 0x7E);
    }
    out.append(char(lead));
    out.append(char(trail));
}

bool isJisByte(unsigned char b) {
    return b >= 0x21 && b <= 0x7E;
}

// A byte that code page 932 never reads as a character, to stand for what cannot be converted.
constexpr char kInvalid = char(0xA0);

// ISO-2022-JP (RFC 1468, with the half-width katakana and the JIS X 0208 rows Windows' mail
// programs add) as code page 932 bytes. JIS X 0212 has no place in code page 932.
QByteArray iso2022JpToCp932(QByteArrayView bytes, bool& ok) {
    enum class Set { Ascii, Jis0208, Katakana, Jis0212 };
    Set set = Set::Ascii;
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B && i + 2 < bytes.size()) {
            const QByteArrayView esc = bytes.sliced(i + 1, 2);
            if (esc == "$B" || esc == "$@") {
                set = Set::Jis0208;
                i += 2;
                continue;
            }
            if (esc == "(B" || esc == "(J") {
                set = Set::Ascii;
                i += 2;
                continue;
            }
            if (esc == "(I") {
                set = Set::Katakana;
                i += 2;
                continue;
            }
            if (esc == "$(" && i + 3 < bytes.size()) {
                set = bytes[i + 3] == 'D' ? Set::Jis0212 : Set::Jis0208;
                i += 3;
                continue;
            }
        }
        if (b == 0x0E) { // shift out: half-width katakana
            set = Set::Katakana;
            continue;
        }
        if (b == 0x0F) {
            set = Set::Ascii;
            continue;
        }
        if (b == '\r' || b == '\n') {
            // A line end returns to ASCII, as every line of a mail must; a writer that forgot
            // the escape back loses nothing of the lines after.
            set = Set::Ascii;
            out.append(char(b));
            continue;
        }
        switch (set) {
        case Set::Ascii:
            if (b >= 0x80) {
                ok = false;
                out.append(kInvalid);
            } else {
                out.append(char(b));
            }
            break;
        case Set::Katakana:
            if (b >= 0x21 && b <= 0x5F) {
                out.append(char(b + 0x80));
            } else {
                out.append(char(b));
            }
            break;
        case Set::Jis0208:
        case Set::Jis0212:
            if (i + 1 < bytes.size() && isJisByte(b) && isJisByte(static_cast<unsigned char>(bytes[i + 1]))) {
                if (set == Set::Jis0208) {
                    appendJisPair(b, static_cast<unsigned char>(bytes[i + 1]), out);
                } else {
                    ok = false;
                    out.append(kInvalid);
                }
                ++i;
            } else {
                out.append(char(b)); // a blank or a control between the pairs
            }
            break;
        }
    }
    return out;
}

// EUC-JP as code page 932 bytes: a pair of A1-FE is JIS X 0208 with the high bits set, 8E before
// a half-width katakana, 8F before a JIS X 0212 pair, which code page 932 cannot hold.
QByteArray eucJpToCp932(QByteArrayView bytes, bool& ok) {
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const auto next = [&](qsizetype k) -> unsigned char {
            return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
        };
        if (b < 0x80) {
            out.append(char(b));
        } else if (b == 0x8E && next(1) >= 0xA1 && next(1) <= 0xDF) {
            out.append(char(next(1)));
            ++i;
        } else if (b == 0x8F && next(1) >= 0xA1 && next(2) >= 0xA1) {
            ok = false;
            out.append(kInvalid);
            i += 2;
        } else if (b >= 0xA1 && b <= 0xFE && next(1) >= 0xA1 && next(1) <= 0xFE) {
            appendJisPair(static_cast<unsigned char>(b - 0x80), static_cast<unsigned char>(next(1) - 0x80),
                          out);
            ++i;
        } else {
            ok = false;
            out.append(kInvalid);
        }
    }
    return out;
}

// Whether every byte is EUC-JP: what tells EUC-JP from Shift_JIS before anything is decoded.
bool isEucJp(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            continue;
        }
        const auto at = [&](qsizetype k) -> unsigned char {
            return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
        };
        if (b == 0x8E && at(1) >= 0xA1 && at(1) <= 0xDF) {
            i += 1;
        } else if (b == 0x8F && at(1) >= 0xA1 && at(1) <= 0xFE && at(2) >= 0xA1 && at(2) <= 0xFE) {
            i += 2;
        } else if (b >= 0xA1 && b <= 0xFE && at(1) >= 0xA1 && at(1) <= 0xFE) {
            i += 1;
        } else {
            return false;
        }
    }
    return true;
}

bool hasIso2022Escape(QByteArrayView bytes) {
    for (qsizetype i = 0; i + 2 < bytes.size(); ++i) {
        if (bytes[i] == 0x1B && (bytes[i + 1] == '$' || bytes[i + 1] == '(')) {
            return true;
        }
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            return false; // ISO-2022-JP is seven bits
        }
    }
    return false;
}

qsizetype halfWidthKatakanaCount(const QString& text) {
    qsizetype n = 0;
    for (QChar c : text) {
        n += c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
    }
    return n;
}

DecodedText throughCp932(const QByteArray& cp932, JapaneseEncoding encoding, bool converted) {
    platform::ShiftJis::Decoded decoded = platform::ShiftJis::decode(cp932);
    return {std::move(decoded.text), encoding, converted && decoded.ok};
}

bool isValidUtf8(QByteArrayView bytes);

// Through code page 932 and back where it can be: a JIS form (U+301C 〜 and the rest) becomes the
// character Windows and the data file hold; anything else stays as typed.
QString asWindowsHoldsIt(QString text) {
    if (auto encoded = platform::ShiftJis::encode(text); encoded.ok()) {
        return platform::ShiftJis::decode(encoded.bytes).text;
    }
    return text;
}

DecodedText decodeAs(QByteArrayView bytes, JapaneseEncoding encoding) {
    bool ok = true;
    switch (encoding) {
    case JapaneseEncoding::Utf8: {
        return {asWindowsHoldsIt(QString::fromUtf8(bytes)), encoding, isValidUtf8(bytes)};
    }
    case JapaneseEncoding::Utf16: {
        const bool littleEndian = bytes.startsWith("\xFF\xFE");
        QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(bytes.sliced(2));
        return {asWindowsHoldsIt(text), encoding, !decoder.hasError() && bytes.size() % 2 == 0};
    }
    case JapaneseEncoding::ShiftJis:
        return throughCp932(QByteArray(bytes.data(), bytes.size()), encoding, true);
    case JapaneseEncoding::Iso2022Jp: {
        const QByteArray cp932 = iso2022JpToCp932(bytes, ok);
        return throughCp932(cp932, encoding, ok);
    }
    case JapaneseEncoding::EucJp: {
        const QByteArray cp932 = eucJpToCp932(bytes, ok);
        return throughCp932(cp932, encoding, ok);
    }
    }
    return {};
}

// Checked byte by byte: QStringDecoder replaces a bad sequence without always saying so.
bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        int length;
        char32_t lowest;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            lowest = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            lowest = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            lowest = 0x10000;
        } else {
            return false;
        }
        if (i + length > n) {
            return false;
        }
        char32_t c = b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace

DecodedText decodeJapaneseText(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return decodeAs(bytes.sliced(3), JapaneseEncoding::Utf8);
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        return decodeAs(bytes, JapaneseEncoding::Utf16);
    }
    if (hasIso2022Escape(bytes)) {
        return decodeAs(bytes, JapaneseEncoding::Iso2022Jp);
    }
    if (isValidUtf8(bytes)) {
        return decodeAs(bytes, JapaneseEncoding::Utf8);
    }
    const bool cp932 = platform::ShiftJis::firstInvalid(bytes) < 0;
    if (isEucJp(bytes)) {
        DecodedText euc = decodeAs(bytes, JapaneseEncoding::EucJp);
        if (!cp932) {
            return euc;
        }
        // Both read: EUC-JP read as Shift_JIS is mostly half-width katakana, which a form
        // written in Shift_JIS has few of.
        DecodedText sjis = decodeAs(bytes, JapaneseEncoding::ShiftJis);
        return halfWidthKatakanaCount(euc.text) < halfWidthKatakanaCount(sjis.text) ? euc : sjis;
    }
    return decodeAs(bytes, JapaneseEncoding::ShiftJis);
}

namespace {

DecodedText decodeAsNamed(QByteArrayView bytes, const QByteArray& name) {
    if (name == "iso-2022-jp" || name == "iso-2022-jp-1" || name == "iso-2022-jp-2" ||
        name == "csiso2022jp") {
        return decodeAs(bytes, JapaneseEncoding::Iso2022Jp);
    }
    if (name == "shift_jis" || name == "shift-jis" || name == "sjis" || name == "x-sjis" ||
        name == "windows-31j" || name == "cp932" || name == "ms_kanji" || name == "csshiftjis") {
        return decodeAs(bytes, JapaneseEncoding::ShiftJis);
    }
    if (name == "euc-jp" || name == "x-euc-jp" || name == "eucjp" || name == "cseucpkdfmtjapanese") {
        return decodeAs(bytes, JapaneseEncoding::EucJp);
    }
    if (name == "utf-8" || name == "utf8") {
        return decodeAs(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes, JapaneseEncoding::Utf8);
    }
    return decodeJapaneseText(bytes);
}

} // namespace

DecodedText decodeJapaneseText(QByteArrayView bytes, QByteArrayView charset) {
    DecodedText named = decodeAsNamed(bytes, charset.toByteArray().trimmed().toLower());
    // Mailers do name the wrong charset. Where the bytes prove it (eight-bit bytes in seven-bit
    // ISO-2022-JP, bytes that are no UTF-8 under "UTF-8"), the text is read as what it is, when
    // that reads. A failure that proves nothing (a JIS X 0212 character in EUC-JP) stands.
    const bool provenWrong =
        !named.ok && (named.encoding == JapaneseEncoding::Utf8 ||
                      (named.encoding == JapaneseEncoding::Iso2022Jp &&
                       std::any_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; })));
    if (provenWrong) {
        if (DecodedText detected = decodeJapaneseText(bytes); detected.ok) {
            return detected;
        }
    }
    return named;
}

} // namespace userdb
