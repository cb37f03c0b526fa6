#include "labels/LabelLayout.h"

#include "labels/BarcodeBars.h"
#include "labels/PlainNumber.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace userdb {

namespace {

// Closing the cells of a line up to the characters themselves: 4 mm characters 4 mm apart.
constexpr double kGridSpacing = kGridMm / kCharacterHeightMm;
constexpr double kSmallestLineGapMm = 1;
constexpr double kNarrowedRightMarginMm = 1;
constexpr double kSizeStepMm = 0.05;

const QString kHonorific = QStringLiteral("　様");

struct Glyph {
    QStringView text; // within the label's text, which outlives the glyphs
    char32_t code = 0;
    double width = 1; // in ems: a half-width character is half as wide as it is high
};

bool isHalfWidth(char32_t c) {
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
}

bool isBlank(char32_t c) {
    return c == u' ' || c == u'　' || c == u'\t';
}

bool isDigit(char32_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

bool isLatin(char32_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'Ａ' && c <= u'Ｚ') ||
           (c >= u'ａ' && c <= u'ｚ');
}

// What an address number is written with: 1丁目3番2号, 6-7, 十一番地の二.
bool isNumberish(char32_t c) {
    static const QString kSigns = QStringLiteral("-－‐―−ー〇一二三四五六七八九十百千丁目番地号の");
    return isDigit(c) || (c <= 0xFFFF && kSigns.contains(QChar(char16_t(c))));
}

// A line does not begin with these, nor end with an opening bracket.
bool closesUp(char32_t c) {
    static const QString kClosing =
        QStringLiteral("、。，．）」』】〕・ー゛゜ぁぃぅぇぉっゃゅょァィゥェォッャュョ)]}.,");
    return c <= 0xFFFF && kClosing.contains(QChar(char16_t(c)));
}
bool opens(char32_t c) {
    static const QString kOpening = QStringLiteral("（「『【〔([{");
    return c <= 0xFFFF && kOpening.contains(QChar(char16_t(c)));
}

std::vector<Glyph> glyphsOf(QStringView text) {
    std::vector<Glyph> glyphs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the Basic Multilingual Plane is one character on the label, not two
        // halves of a surrogate pair.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const char32_t code =
            length == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : char32_t(text.at(i).unicode());
        glyphs.push_back({text.sliced(i, length), code, isHalfWidth(code) ? 0.5 : 1.0});
        i += length - 1;
    }
    return glyphs;
}

// A stretch of a line's glyphs, [begin, end).
struct Piece {
    std::size_t begin = 0, end = 0;
};

// The piece without the blanks at its ends, which a wrapped line does not set.
Piece trimmed(const std::vector<Glyph>& g, Piece p) {
    while (p.begin < p.end && isBlank(g[p.begin].code)) {
        ++p.begin;
    }
    while (p.end > p.begin && isBlank(g[p.end - 1].code)) {
        --p.end;
    }
    return p;
}

// How a piece is set: the em height and the advance from one character to the next, in ems.
struct Setting {
    double sizeMm = kCharacterHeightMm;
    double spacing = kGridSpacing;
};

// The largest setting of `p` within `widthMm`, no larger than `capMm`: the cells closed up before
// the characters get smaller; nothing when even the smallest characters do not fit.
std::optional<Setting> fitPiece(const std::vector<Glyph>& g, Piece p, double widthMm, double capMm) {
    if (p.begin == p.end) {
        return Setting{capMm, kGridSpacing};
    }
    double advances = 0; // of all but the last character, at one em a full width
    for (std::size_t i = p.begin; i + 1 < p.end; ++i) {
        advances += g[i].width;
    }
    const double last = g[p.end - 1].width;
    constexpr double kSlackMm = 1e-9;
    const double size = capMm;
    if (advances == 0) {
        const double fitting = std::min(size, widthMm / last);
        return fitting + kSlackMm >= kSmallestCharacterMm ? std::optional<Setting>({fitting, kGridSpacing})
                                                          : std::nullopt;
    }
    const double spacing = (widthMm / size - last) / advances;
    if (spacing + kSlackMm >= 1) {
        return Setting{size, std::min(spacing, kGridSpacing)};
    }
    const double fitting = widthMm / (advances + last);
    if (fitting + kSlackMm >= kSmallestCharacterMm) {
        return Setting{std::min(fitting, size), 1};
    }
    return std::nullopt;
}

enum class Break { None, Natural, Other };

// What a break before glyph k of the line is: at a blank or where the address number ends and a
// building name begins; else between two characters that are not both part of a number or of
// a run of Latin letters; or no break at all (within a word, before a closing sign).
Break breakBefore(const std::vector<Glyph>& g, std::size_t k) {
    const char32_t before = g[k - 1].code, after = g[k].code;
    if (isBlank(before) || isBlank(after)) {
        return Break::Natural;
    }
    if (closesUp(after) || opens(before)) {
        return Break::None;
    }
    const auto inWord = [](char32_t c) { return isDigit(c) || isLatin(c) || c == u'-' || c == u'－'; };
    if (isNumberish(before) && !isNumberish(after) && after != u'室' && after != u'階' && after != u'F' &&
        after != u'Ｆ') {
        bool digit = false;
        for (std::size_t i = k; i > 0 && isNumberish(g[i - 1].code); --i) {
            digit = digit || isDigit(g[i - 1].code);
        }
        if (digit) {
            return Break::Natural;
        }
    }
    if (inWord(before) && inWord(after)) {
        return Break::None;
    }
    return Break::Other;
}

// The pieces a line is set in, each fitting the width at the smallest characters or larger:
// the line itself, else two pieces at the best natural break (the one whose smaller piece gets
// the largest characters), else as much as fits on each line in turn.
std::optional<std::vector<Piece>> wrapLine(const std::vector<Glyph>& g, Piece line, double widthMm) {
    line = trimmed(g, line);
    if (fitPiece(g, line, widthMm, kCharacterHeightMm)) {
        return std::vector<Piece>{line};
    }
    for (const Break tier : {Break::Natural, Break::Other}) {
        std::optional<std::pair<Piece, Piece>> best;
        double bestSize = 0;
        for (std::size_t k = line.begin + 1; k < line.end; ++k) {
            if (breakBefore(g, k) != tier) {
                continue;
            }
            const Piece first = trimmed(g, {line.begin, k}), second = trimmed(g, {k, line.end});
            const std::optional<Setting> a = fitPiece(g, first, widthMm, kCharacterHeightMm);
            const std::optional<Setting> b = fitPiece(g, second, widthMm, kCharacterHeightMm);
            if (a && b && first.begin < first.end && second.begin < second.end &&
                std::min(a->sizeMm, b->sizeMm) > bestSize) {
                bestSize = std::min(a->sizeMm, b->sizeMm);
                best = {first, second};
            }
        }
        if (best) {
            return std::vector<Piece>{best->first, best->second};
        }
    }
    for (const Break tier : {Break::Natural, Break::Other}) {
        for (std::size_t k = line.end - 1; k > line.begin; --k) {
            const Piece first = trimmed(g, {line.begin, k});
            if (breakBefore(g, k) != tier || first.begin == first.end ||
                !fitPiece(g, first, widthMm, kCharacterHeightMm)) {
                continue;
            }
            if (std::optional<std::vector<Piece>> rest = wrapLine(g, {k, line.end}, widthMm)) {
                rest->insert(rest->begin(), first);
                return rest;
            }
            break;
        }
    }
    return std::nullopt;
}

// The longest stretch of the line that no break may divide, for the message, its beginning only
// when it is long.
QString unbreakablePart(const std::vector<Glyph>& g) {
    QString longest, current;
    double longestWidth = 0, width = 0;
    for (std::size_t k = 0; k < g.size(); ++k) {
        if (k > 0 && breakBefore(g, k) != Break::None) {
            current.clear();
            width = 0;
        }
        current += g[k].text;
        width += g[k].width;
        if (width > longestWidth) {
            longestWidth = width;
            longest = current;
        }
    }
    longest = longest.trimmed();
    // Enough to find it in the record; the message stays short enough for the preview's label.
    constexpr qsizetype kShown = 16;
    return longest.size() > kShown ? longest.left(kShown) + u'…' : longest;
}

struct LogicalLine {
    int field;
    std::vector<Glyph> glyphs;
    std::vector<Piece> pieces;
};

void setCharacters(SetLine& line, const std::vector<Glyph>& g, Piece p, double leftMm, Setting setting) {
    line.sizeMm = setting.sizeMm;
    double x = leftMm;
    for (std::size_t i = p.begin; i < p.end; ++i) {
        line.characters.push_back({g[i].text.toString(), x});
        x += g[i].width * setting.spacing * setting.sizeMm;
    }
}

// The line on the single label's grid, one character every 5 mm, blanks too as the single label
// prints them; false when its last character's cell would cross the label's right edge.
bool setOnGrid(SetLine& line, const std::vector<Glyph>& g, const LabelFrame& frame) {
    const Piece p = trimmed(g, {0, g.size()});
    const auto rightOf = [&](std::size_t i) {
        return frame.rightMm + kGridMm * double(i + 1) + g[i].width * kCharacterHeightMm;
    };
    if (p.end > 0 && rightOf(p.end - 1) > frame.widthMm + 1e-9) {
        return false;
    }
    for (std::size_t i = 0; i < g.size() && rightOf(i) <= frame.widthMm + 1e-9; ++i) {
        line.characters.push_back({g[i].text.toString(), frame.rightMm + kGridMm * double(i + 1)});
    }
    return true;
}

} // namespace

DrawnLabel drawSetLabel(platform::PrinterPage& page, const LabelLayout& layout, const LabelFrame& frame,
                        const QString& barcodeData, double leftMm, double topMm, platform::Color color) {
    page.setForeColor(color);
    page.setUnitMillimetres();
    page.setFontName(kLabelFontName);
    double size = -1;
    for (const SetLine& line : layout.lines) {
        if (line.sizeMm != size) {
            size = line.sizeMm;
            page.setFontSizePoints(pointsOfMillimetres(size));
        }
        page.setCurrentY(topMm + line.topMm);
        for (const SetCharacter& c : line.characters) {
            page.setCurrentX(leftMm + c.xMm);
            page.printText(c.text);
        }
    }
    if (!layout.complete) {
        return {};
    }
    return drawBarcode(page, barcodeData, leftMm + frame.rightMm, topMm + layout.barsTopMm,
                       leftMm + frame.widthMm);
}

QString labelLineName(int field) {
    static const QStringList kNames{QStringLiteral("郵便番号"), QStringLiteral("住所１"),
                                    QStringLiteral("住所２"), QStringLiteral("氏名")};
    return kNames.value(field);
}

namespace {

// The layout, or with `place` false only whether it is complete and why not: the check of a whole
// list asks that for every record, and needs no character's place.
LabelLayout layOut(const LabelText& text, const LabelFrame& frame, bool place) {
    LabelLayout layout;
    const double left = frame.rightMm + kGridMm;
    // A line set narrower keeps a millimetre from the label's edge, where a printer's slight
    // misregistration would cut it; the grid keeps the single label's own rule.
    const double width = frame.widthMm - left - kNarrowedRightMarginMm;
    const double pitch = frame.spacing.linePitchMm;
    const double gridBarsTop = frame.downMm + 3 * pitch + kCharacterHeightMm + frame.spacing.barcodeGapMm;
    layout.barsTopMm = gridBarsTop;

    std::vector<LogicalLine> lines;
    const QString fields[4] = {text.postalCode, text.address1, text.address2, text.name + kHonorific};
    bool wrapped = false;
    for (int field = 0; field < 4; ++field) {
        LogicalLine line{field, glyphsOf(fields[field]), {}};
        std::optional<std::vector<Piece>> pieces = wrapLine(line.glyphs, {0, line.glyphs.size()}, width);
        if (!pieces) {
            layout.complete = false;
            layout.problem =
                QStringLiteral("「%1」の「%2」は区切れず、%3 mm の文字でもラベルの幅に入りきりません。")
                    .arg(labelLineName(field), unbreakablePart(line.glyphs),
                         plainDecimal(kSmallestCharacterMm));
            return layout;
        }
        line.pieces = std::move(*pieces);
        wrapped = wrapped || line.pieces.size() > 1;
        lines.push_back(std::move(line));
    }

    if (!place) {
        if (!wrapped) {
            return layout;
        }
    } else if (!wrapped) {
        // Four lines: the fitted spacing of the single label, narrower lines on their own pitch.
        for (const LogicalLine& line : lines) {
            SetLine set;
            set.field = line.field;
            set.topMm = frame.downMm + pitch * line.field;
            if (!setOnGrid(set, line.glyphs, frame)) {
                set.characters.clear();
                const Piece p = line.pieces.front();
                setCharacters(set, line.glyphs, p, left,
                              *fitPiece(line.glyphs, p, width, kCharacterHeightMm));
            }
            layout.lines.push_back(std::move(set));
        }
        return layout;
    }

    // More than four lines: spaced again from the top offset down to the bars, which move down
    // only when the lines need it and end no closer than 2 mm to the label's bottom edge.
    const double lowestTextBottom = frame.heightMm - kBarcodeClearMm - kLongBarHeightMm - kBarcodeClearMm;
    struct Row {
        const LogicalLine* line;
        Piece piece;
    };
    std::vector<Row> rows;
    for (const LogicalLine& line : lines) {
        for (const Piece& piece : line.pieces) {
            if (piece.begin < piece.end) {
                rows.push_back({&line, piece});
            }
        }
    }
    const double gaps = double(std::max<std::size_t>(rows.size(), 1) - 1);
    std::vector<Setting> settings(rows.size());
    double total = 0;
    bool fits = false;
    for (double cap = kCharacterHeightMm; cap + 1e-9 >= kSmallestCharacterMm && !fits; cap -= kSizeStepMm) {
        total = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            settings[r] =
                *fitPiece(rows[r].line->glyphs, rows[r].piece, width, std::max(cap, kSmallestCharacterMm));
            total += settings[r].sizeMm;
        }
        fits = frame.downMm + total + gaps * kSmallestLineGapMm <= lowestTextBottom + 1e-9;
    }
    if (!fits) {
        layout.complete = false;
        layout.problem = QStringLiteral("宛名が %1 行になり、%2 mm の文字でもラベルの高さに入りきりません。")
                             .arg(rows.size())
                             .arg(plainDecimal(kSmallestCharacterMm));
        return layout;
    }
    if (!place) {
        return layout;
    }
    double gap = kSmallestLineGapMm;
    if (gaps > 0) {
        const double even = (gridBarsTop - kBarcodeClearMm - frame.downMm - total) / gaps;
        gap = std::clamp(even, kSmallestLineGapMm, std::max(kSmallestLineGapMm, pitch - kCharacterHeightMm));
    }
    double top = frame.downMm;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SetLine set;
        set.field = rows[r].line->field;
        set.topMm = top;
        const bool whole = rows[r].line->pieces.size() == 1;
        if (!(whole && settings[r].sizeMm + 1e-9 >= kCharacterHeightMm &&
              setOnGrid(set, rows[r].line->glyphs, frame))) {
            set.characters.clear();
            setCharacters(set, rows[r].line->glyphs, rows[r].piece, left, settings[r]);
        }
        top += settings[r].sizeMm + gap;
        layout.lines.push_back(std::move(set));
    }
    const double textBottom = top - gap;
    layout.barsTopMm = std::max(gridBarsTop, textBottom + kBarcodeClearMm);
    return layout;
}

} // namespace

LabelLayout layOutLabel(const LabelText& text, const LabelFrame& frame) {
    return layOut(text, frame, true);
}

std::optional<QString> labelProblem(const LabelText& text, const LabelFrame& frame) {
    LabelLayout layout = layOut(text, frame, false);
    return layout.complete ? std::nullopt : std::optional<QString>(std::move(layout.problem));
}

} // namespace userdb
