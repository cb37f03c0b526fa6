#include "records/SearchFold.h"

#include "records/KanaReading.h"

#include <array>

namespace userdb {

namespace {

constexpr char16_t kKatakanaFirst = 0x30A0;
constexpr char16_t kKatakanaLast = 0x30FF;

// The voiced (dakuten) and semi-voiced (handakuten) form of each katakana, 0 where there is
// none, as Unicode composes the kana with U+3099 and U+309A.
struct MarkedKana {
    std::array<char16_t, kKatakanaLast - kKatakanaFirst + 1> voiced{};
    std::array<char16_t, kKatakanaLast - kKatakanaFirst + 1> semiVoiced{};
    MarkedKana() {
        for (char16_t c = kKatakanaFirst; c <= kKatakanaLast; ++c) {
            const auto composed = [c](char16_t mark) -> char16_t {
                const QChar pair[2] = {QChar(c), QChar(mark)};
                const QString joined = QString(pair, 2).normalized(QString::NormalizationForm_C);
                return joined.size() == 1 ? joined[0].unicode() : 0;
            };
            voiced[c - kKatakanaFirst] = composed(0x3099);
            semiVoiced[c - kKatakanaFirst] = composed(0x309A);
        }
    }
};

bool isVoicedMark(char16_t c) {
    return c == 0xFF9E || c == 0x3099; // the half-width mark, the combining one
}
bool isSemiVoicedMark(char16_t c) {
    return c == 0xFF9F || c == 0x309A;
}

// One character without the marks that may follow it.
char16_t foldOne(char16_t c) {
    if (c < 0x80) {
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) { // full-width ASCII
        c = char16_t(c - 0xFEE0);
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    }
    if (c >= 0xFF61 && c <= 0xFF9F) {
        return kHalfWidthKanaAsFull[c - 0xFF61];
    }
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) { // hiragana, its iteration marks
        return char16_t(c + 0x60);
    }
    if (c == 0x3000) {
        return u' ';
    }
    if (QChar::isSurrogate(c)) {
        return c; // the pair passes as it is
    }
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// foldOne() of every UTF-16 unit, looked up: a search folds every value of the table each time,
// and one load a character is what keeps a full table within a few tens of milliseconds.
struct FoldTable {
    std::array<char16_t, 0x10000> folded;
    FoldTable() {
        for (std::size_t c = 0; c < folded.size(); ++c) {
            folded[c] = foldOne(char16_t(c));
        }
    }
};

// Made when the program starts rather than on first use, so that folding a character does not
// first ask whether the tables are there.
const MarkedKana kMarkedKana;
const FoldTable kFoldTable;

template <bool withOrigins>
qsizetype fold(const char16_t* source, qsizetype size, char16_t* folded, qsizetype* origins) {
    const FoldTable& table = kFoldTable;
    const MarkedKana& marks = kMarkedKana;
    qsizetype length = 0;
    for (qsizetype i = 0; i < size; ++i) {
        char16_t c = table.folded[source[i]];
        if constexpr (withOrigins) {
            origins[length] = i;
        }
        if (c >= kKatakanaFirst && c <= kKatakanaLast && i + 1 < size) {
            const char16_t next = source[i + 1];
            const char16_t joined = isVoicedMark(next)       ? marks.voiced[c - kKatakanaFirst]
                                    : isSemiVoicedMark(next) ? marks.semiVoiced[c - kKatakanaFirst]
                                                             : char16_t(0);
            if (joined) {
                c = joined;
                ++i;
            }
        }
        folded[length++] = c;
    }
    if constexpr (withOrigins) {
        origins[length] = size;
    }
    return length;
}

} // namespace

void foldForSearch(QStringView text, QString& out, std::vector<qsizetype>* origins) {
    out.resize(text.size());
    char16_t* const folded = reinterpret_cast<char16_t*>(out.data());
    qsizetype length = 0;
    if (origins) {
        origins->resize(std::size_t(text.size()) + 1);
        length = fold<true>(text.utf16(), text.size(), folded, origins->data());
        origins->resize(std::size_t(length) + 1);
    } else {
        length = fold<false>(text.utf16(), text.size(), folded, nullptr);
    }
    out.truncate(length);
}

qsizetype foldInto(QStringView text, char16_t* out) {
    return fold<false>(text.utf16(), text.size(), out, nullptr);
}

QString searchFolded(QStringView text) {
    QString out;
    foldForSearch(text, out);
    return out;
}

} // namespace userdb
