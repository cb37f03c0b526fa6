/*
 * Turns bytes into UTF-16 by table lookup. ASCII passes straight through; for a longer sequence
 * decode works out an entry number from its bytes and appends the text the tables hold for it. A
 * sequence without text ends the whole call with nullopt.
 */
#include "postal/EucJis2004.h"

#include "postal/EucJis2004Tables.h"

namespace userdb {

namespace {

bool isEucByte(unsigned char b) {
    return b >= 0xA1 && b <= 0xFE;
}

} // namespace

std::optional<QString> EucJis2004Decoder::decode(QByteArrayView bytes) const {
    using namespace eucjis2004;
    QString text;
    text.reserve(bytes.size());
    // Past the end this gives 0, which isEucByte rejects, so a cut-off sequence leaves entry at
    // -1.
    const auto byteAt = [&](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    };
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char b = byteAt(i);
        if (b < 0x80) {
            text += QChar(char16_t(b));
            ++i;
            continue;
        }
        int entry = -1;
        if (b == 0x8E && isEucByte(byteAt(i + 1))) {
            entry = kHalfWidthKana + (byteAt(i + 1) - 0xA1);
            i += 2;
        } else if (b == 0x8F && isEucByte(byteAt(i + 1)) && isEucByte(byteAt(i + 2))) {
            entry = kPlane2 + (byteAt(i + 1) - 0xA1) * kTrailBytes + (byteAt(i + 2) - 0xA1);
            i += 3;
        } else if (isEucByte(b) && isEucByte(byteAt(i + 1))) {
            // A1 DD gives 94 + 0 * 94 + 60, entry 154.
            entry = kPlane1 + (b - 0xA1) * kTrailBytes + (byteAt(i + 1) - 0xA1);
            i += 2;
        }
        if (entry < 0 || kStarts[entry] == kStarts[entry + 1]) {
            return std::nullopt;
        }
        text.append(reinterpret_cast<const QChar*>(kText + kStarts[entry]),
                    qsizetype(kStarts[entry + 1] - kStarts[entry]));
    }
    return text;
}

} // namespace userdb
