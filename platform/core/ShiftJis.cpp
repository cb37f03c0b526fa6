#include "ShiftJis.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <iterator>

namespace platform::ShiftJis {

namespace {
constexpr const char* kCodecName = "Shift_JIS";

// ICU's table maps these one way only, to bytes that decode to another character (U+F86F to
// 87 82, which is "№"): written, they would come back changed, so they count as unmappable.
constexpr char16_t kOneWay[] = {u'\uF86F'};

bool holdsOneWay(QStringView text) {
    return std::any_of(std::begin(kOneWay), std::end(kOneWay),
                       [&](char16_t c) { return text.contains(QChar(c)); });
}

bool encodes(QStringView text) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    // encode() is lazy: the conversion runs only when its result becomes a QByteArray.
    const QByteArray ignored = encoder.encode(text);
    return !encoder.hasError() && !holdsOneWay(text);
}

Unmappable findUnmappable(QStringView text) {
    // The converter only says that something failed. A converter per code point finds which, but
    // costs about a microsecond each, seconds on a text of megabytes (a whole data file); so the
    // search first halves the part that fails, which works because the stateless conversion of a
    // text is the conversion of its characters one after the other.
    qsizetype from = 0;
    qsizetype to = text.size(); // [from, to) holds the first character that fails
    while (to - from > 64) {
        qsizetype middle = from + (to - from) / 2;
        if (text[middle].isLowSurrogate() && text[middle - 1].isHighSurrogate()) {
            ++middle; // never split a pair
        }
        if (encodes(text.sliced(from, middle - from))) {
            from = middle;
        } else {
            to = middle;
        }
    }
    qsizetype i = from;
    while (i < text.size()) {
        const qsizetype width =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        if (!encodes(text.sliced(i, width))) {
            const char32_t cp = width == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            return {cp, i};
        }
        i += width;
    }
    return {0xFFFD, 0};
}
} // namespace

Encoded encode(QStringView text) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    Q_ASSERT(encoder.isValid());
    Encoded result;
    result.bytes = encoder.encode(text);
    if (encoder.hasError() || holdsOneWay(text)) {
        result.unmappable = findUnmappable(text);
    }
    return result;
}

Decoded decode(QByteArrayView bytes) {
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    Q_ASSERT(decoder.isValid());
    Decoded result;
    result.text = decoder.decode(bytes);
    result.ok = !decoder.hasError();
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

PieceDecoder::PieceDecoder() : m_decoder(kCodecName, QStringConverter::Flag::Stateless) {
    Q_ASSERT(m_decoder.isValid());
}

bool PieceDecoder::decode(QByteArrayView bytes, QString& text) {
    text = m_decoder.decode(bytes);
    return !m_decoder.hasError(); // stays set once a piece has failed
}

std::optional<QStringView> PieceDecoder::decodeTemporary(QByteArrayView bytes) {
    m_buffer.resize(m_decoder.requiredSpace(bytes.size()));
    QChar* const start = m_buffer.data();
    const QChar* const end = m_decoder.appendToBuffer(start, bytes);
    if (m_decoder.hasError()) {
        return std::nullopt;
    }
    return QStringView(start, end - start);
}

} // namespace platform::ShiftJis
