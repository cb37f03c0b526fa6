/*
 * Runs a table of captions through platform::spokenCaption and compares the results as UTF-8
 * bytes; SCOPED_TRACE names the caption that failed, and the EXPECT lets the remaining rows run
 * after a mismatch.
 */
#include "SpokenNames.h"

#include <gtest/gtest.h>

TEST(SpokenNames, ACaptionIsSaidWithoutItsAccessKeyAndColonAndInFullWidthKana) {
    const struct {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"検索する文字列(&N):", "検索する文字列"},
        {"最初のラベル(&B):", "最初のラベル"},
        {"ﾕｰｻﾞｰID", "ユーザーID"},
        {"ﾊﾞｰｺｰﾄﾞ", "バーコード"},
        {"住所１", "住所1"},
        {"&Save", "Save"},
        {"R&&D（&X）：", "R&D"},
        {"右に(mm)", "右に(mm)"}, // parentheses that hold no access key stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(platform::spokenCaption(QString::fromUtf8(c.caption)).toStdString(), c.spoken);
    }
}
