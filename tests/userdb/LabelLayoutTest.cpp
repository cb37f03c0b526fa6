// How a sheet label's text is set into its label: the grid where it fits, narrower lines, wraps
// at natural places, the lines spaced again above the bars, and the labels that cannot be set.
#include "labels/LabelLayout.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

using namespace userdb;

namespace {

// Hisago ELM008's label with the default offsets: 86.4 by 42.3 mm, lines 7.7 mm apart.
LabelFrame elm008() {
    LabelFrame frame;
    frame.widthMm = 86.4;
    frame.heightMm = 42.3;
    frame.spacing = fitLabel({frame.widthMm, frame.heightMm}, 5, 5).value();
    return frame;
}

LabelText label(const char* address1, const char* address2 = "1-1", const char* name = "山田　太郎") {
    return {QStringLiteral("100-0013"), QString::fromUtf8(address1), QString::fromUtf8(address2),
            QString::fromUtf8(name), QStringLiteral("10000131-1")};
}

// The characters of the lines of one field, blanks left out, joined.
QString textOf(const LabelLayout& layout, int field) {
    QString text;
    for (const SetLine& line : layout.lines) {
        if (line.field == field) {
            for (const SetCharacter& c : line.characters) {
                text += c.text;
            }
        }
    }
    return text.remove(u' ').remove(u'　');
}

QStringList linesOf(const LabelLayout& layout, int field) {
    QStringList lines;
    for (const SetLine& line : layout.lines) {
        if (line.field == field) {
            QString text;
            for (const SetCharacter& c : line.characters) {
                text += c.text;
            }
            lines << text.trimmed();
        }
    }
    return lines;
}

// Nothing crosses the label's right edge, no two lines overlap, and the lines end 2 mm above the
// bars, which end 2 mm above the label's bottom edge.
void expectInside(const LabelLayout& layout, const LabelFrame& frame) {
    double previousBottom = -1;
    for (const SetLine& line : layout.lines) {
        EXPECT_GE(line.sizeMm, kSmallestCharacterMm - 1e-9);
        EXPECT_LE(line.sizeMm, kCharacterHeightMm + 1e-9);
        EXPECT_GE(line.topMm, previousBottom + 1 - 1e-9);
        previousBottom = line.topMm + line.sizeMm;
        double previousRight = -1;
        for (const SetCharacter& c : line.characters) {
            const bool half = c.text.at(0).unicode() < 0x80 || (c.text.at(0) >= u'ｰ' && c.text.at(0) <= u'ﾟ');
            EXPECT_GE(c.xMm, previousRight - 1e-9) << c.text.toStdString();
            previousRight = c.xMm + line.sizeMm * (half ? 0.5 : 1);
            // A millimetre inside the edge where the line is set narrower.
            EXPECT_LE(previousRight, frame.widthMm - (line.sizeMm < 4 ? 1 : 0) + 1e-9)
                << c.text.toStdString();
        }
    }
    EXPECT_LE(previousBottom, layout.barsTopMm - kBarcodeClearMm + 1e-9);
    EXPECT_LE(layout.barsTopMm + 3.5 + kBarcodeClearMm, frame.heightMm + 1e-9);
}

TEST(LabelLayout, ALineThatFitsTheGridKeepsItAndTheFourLinesTheirFittedSpacing) {
    const LabelFrame frame = elm008();
    const LabelLayout layout = layOutLabel(label("東京都千代田区霞が関"), frame);
    ASSERT_TRUE(layout.complete);
    ASSERT_EQ(layout.lines.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(layout.lines[k].topMm, 5 + 7.7 * double(k), 1e-9);
        EXPECT_EQ(layout.lines[k].sizeMm, 4);
        for (std::size_t i = 0; i < layout.lines[k].characters.size(); ++i) {
            EXPECT_NEAR(layout.lines[k].characters[i].xMm, 5 + 5 * double(i + 1), 1e-9);
        }
    }
    EXPECT_NEAR(layout.barsTopMm, 5 + 3 * 7.7 + 4 + 4.7, 1e-9);
    // Fifteen full-width characters end at 5 + 75 + 4 = 84 mm, inside the 86.4 mm label.
    EXPECT_EQ(layOutLabel(label("北海道札幌市中央区北一条西二丁"), frame).lines[1].characters.size(), 15u);
}

TEST(LabelLayout, LongerLinesAreSetNarrowerAndWrapAtNaturalPlaces) {
    const LabelFrame frame = elm008();
    const struct {
        const char* address2;
        QStringList lines; // of the second address line, as set
        double largestMm, smallestMm;
    } rows[] = {
        // 18 characters: the cells closed up, the characters keep 4 mm.
        {"1丁目3番2号 郵便プラザ503室", {"1丁目3番2号 郵便プラザ503室"}, 4, 4},
        // 30 full-width characters: 75.4 mm (a millimetre inside the edge) / 30, just over the
        // smallest size.
        {"ああああああああああいいいいいいいいいいうううううううううう",
         {"ああああああああああいいいいいいいいいいうううううううううう"},
         2.514,
         2.513},
        // 32: two lines, at the blank.
        {"サンシャインシティ・ワールドインポートマートビル９階　総務部受付",
         {"サンシャインシティ・ワールドインポートマートビル９階", "総務部受付"},
         4,
         2.9},
        // 27 characters without a blank still fit at 2.79 mm; 32 wrap between the address number
        // and the building name.
        {"１丁目８番１号パークタワー東京ベイサイドレジデンス南棟管理事務室",
         {"１丁目８番１号", "パークタワー東京ベイサイドレジデンス南棟管理事務室"},
         4,
         3.01},
        // Neither: between two characters, but not within a run of Latin letters or digits.
        {"京都府京都市中京区河原町通三条上る恵比須町京都朝日会館ビルＡＢＣ棟", {}, 4, 2.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address2);
        const LabelLayout layout = layOutLabel(label("東京都千代田区霞が関", row.address2), frame);
        ASSERT_TRUE(layout.complete) << layout.problem.toStdString();
        EXPECT_EQ(textOf(layout, 2), QString::fromUtf8(row.address2).remove(u' ').remove(u'　'));
        const QStringList lines = linesOf(layout, 2);
        if (!row.lines.isEmpty()) {
            EXPECT_EQ(lines, row.lines);
        } else {
            ASSERT_EQ(lines.size(), 2);
            EXPECT_FALSE(lines[0].back().isLetterOrNumber() && lines[1].front().isLetterOrNumber() &&
                         lines[0].back().unicode() >= 0xFF10 && lines[0].back().unicode() <= 0xFF5A);
        }
        double largest = 0, smallest = 10;
        for (const SetLine& line : layout.lines) {
            if (line.field == 2) {
                largest = std::max(largest, line.sizeMm);
                smallest = std::min(smallest, line.sizeMm);
            }
        }
        EXPECT_NEAR(largest, row.largestMm, 0.01);
        EXPECT_GE(smallest, row.smallestMm - 0.01);
        expectInside(layout, frame);
    }
}

TEST(LabelLayout, HalfWidthCharactersTakeHalfACellOnANarrowedLine) {
    const LabelFrame frame = elm008();
    const LabelLayout layout =
        layOutLabel(label("東京都新宿区西新宿", "ｸﾞﾗﾝﾄﾞﾒｿﾞﾝ西新宿ｻｳｽ棟1203号室"), frame);
    ASSERT_TRUE(layout.complete);
    ASSERT_EQ(layout.lines.size(), 4u);
    const std::vector<SetCharacter>& c = layout.lines[2].characters;
    ASSERT_EQ(c.size(), 23u);
    EXPECT_EQ(layout.lines[2].sizeMm, 4);
    const double fullPitch = c[12].xMm - c[11].xMm; // 宿 after 新
    const double halfPitch = c[1].xMm - c[0].xMm;   // ﾞ after ｸ
    EXPECT_NEAR(halfPitch, fullPitch / 2, 1e-9);
    EXPECT_LE(fullPitch, 5);
    EXPECT_GE(fullPitch, 4);
}

TEST(LabelLayout, WrappedLinesAreSpacedAgainAboveTheBars) {
    const LabelFrame frame = elm008();
    const LabelLayout layout =
        layOutLabel(label("埼玉県さいたま市大宮区桜木町１丁目７番地５ソニックシティビル２０階ＡＢＣ",
                          "サンシャインシティ・ワールドインポートマートビル９階　総務部受付",
                          "株式会社サンプル商事　総務部　鈴木　一郎"),
                    frame);
    ASSERT_TRUE(layout.complete) << layout.problem.toStdString();
    EXPECT_EQ(layout.lines.size(), 6u);
    EXPECT_NEAR(layout.lines.front().topMm, 5, 1e-9);
    expectInside(layout, frame);
}

TEST(LabelLayout, ALabelThatCannotBeSetCompletelySaysWhy) {
    const LabelFrame frame = elm008();
    // A run of Latin letters wider than the label even at 2.5 mm: it may not be divided.
    const LabelLayout word = layOutLabel(
        label("東京都千代田区", "Supercalifragilisticexpialidocious-Building-Number-Seven-Hundred"), frame);
    EXPECT_FALSE(word.complete);
    EXPECT_TRUE(word.problem.startsWith(QStringLiteral("「住所２」の「Supercalifragili…」は区切れず、")))
        << word.problem.toStdString();
    // A label too low for the lines the text needs.
    LabelFrame low = frame;
    low.heightMm = 31.5;
    low.spacing = fitLabel({low.widthMm, low.heightMm}, 5, 5).value();
    const LabelLayout tall =
        layOutLabel(label("埼玉県さいたま市大宮区桜木町１丁目７番地５ソニックシティビル２０階ＡＢＣ",
                          "サンシャインシティ・ワールドインポートマートビル９階　総務部受付",
                          "株式会社サンプル商事　総務部　鈴木　一郎　様方　長谷川　美由紀"),
                    low);
    EXPECT_FALSE(tall.complete);
    EXPECT_EQ(tall.problem,
              QStringLiteral("宛名が 7 行になり、2.5 mm の文字でもラベルの高さに入りきりません。"));
    // The same text fits the taller label.
    EXPECT_TRUE(layOutLabel(label("東京都千代田区", "1-1",
                                  "株式会社サンプル商事　総務部　鈴木　一郎　様方　長谷川　美由紀"),
                            frame)
                    .complete);
}

TEST(LabelLayout, ACharacterOutsideTheBasicPlaneIsOneCharacter) {
    const LabelFrame frame = elm008();
    const LabelLayout layout = layOutLabel(label("東京都千代田区", "1-1", "𠮷田　𩸽子"), frame);
    ASSERT_TRUE(layout.complete);
    ASSERT_EQ(layout.lines[3].characters.size(), 7u); // with "　様"
    EXPECT_EQ(layout.lines[3].characters[0].text, QStringLiteral("𠮷"));
    EXPECT_NEAR(layout.lines[3].characters[1].xMm, 15, 1e-9);
}

} // namespace
