#pragma once

// Where a label's characters stand on a printed page, and a check of the words read back from a
// PDF against them: for every test that prints labels and reads them back.
#include "PdfReadBack.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace testsupport {

struct GridCharacter {
    QChar character;
    double xMm, topMm;
    bool found = false;
};

// The label's four lines, one character every 5 mm from `rightMm` + 5, the lines `pitchMm` apart
// from `topMm`; blanks print nothing.
inline std::vector<GridCharacter> labelGrid(const std::array<QString, 4>& lines, double rightMm, double topMm,
                                            double pitchMm) {
    std::vector<GridCharacter> placed;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (qsizetype i = 0; i < lines[line].size(); ++i) {
            if (!lines[line][i].isSpace()) {
                placed.push_back(
                    {lines[line][i], rightMm + 5.0 * double(i + 1), topMm + pitchMm * double(line)});
            }
        }
    }
    return placed;
}

// Every character of `expected` found where the grid puts it, each word read back matched.
// pdftotext joins characters that stand close (full-width ones, 1 mm apart) into one word; the
// word's box then begins at its first character and ends within the cell of its last.
inline void expectTextOnGrid(const std::vector<PdfWord>& words, std::vector<GridCharacter> expected) {
    for (const PdfWord& word : words) {
        SCOPED_TRACE(word.text.toStdString());
        auto first = std::find_if(expected.begin(), expected.end(), [&](const GridCharacter& p) {
            return !p.found && p.character == word.text[0] && std::fabs(p.xMm - word.xMinMm) < 0.05 &&
                   std::fabs(p.topMm - word.yMinMm) < 0.05;
        });
        ASSERT_NE(first, expected.end()) << "at " << word.xMinMm << ", " << word.yMinMm << " mm";
        const double top = first->topMm;
        for (qsizetype k = 0; k < word.text.size(); ++k, ++first) {
            ASSERT_NE(first, expected.end());
            EXPECT_EQ(first->character, word.text[k]);
            EXPECT_DOUBLE_EQ(first->topMm, top);
            first->found = true;
        }
        const double lastLeft = (first - 1)->xMm;
        EXPECT_GT(word.xMaxMm, lastLeft + 1);
        EXPECT_LE(word.xMaxMm, lastLeft + 5);
    }
    for (const GridCharacter& p : expected) {
        EXPECT_TRUE(p.found) << QString(p.character).toStdString() << " at " << p.xMm << ", " << p.topMm;
    }
}

} // namespace testsupport
