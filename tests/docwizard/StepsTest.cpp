#include "Steps.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace docwizard;

namespace {

TEST(Steps, PromptsBreakLinesWithCrAndKeepTheirOwnSpaces) {
    // The look-alike spaces are what a typo would get wrong: U+3000 inside 【開発　環境】, ASCII ones
    // in 【登  録  名】 and at the start of a second line.
    EXPECT_EQ(stepPrompt(0), QString::fromUtf8("【ソ フ ト名】を入力してください。"));
    EXPECT_EQ(stepPrompt(6),
              QString::fromUtf8("【開発\u3000環境】を入力してください。\rOS名＋プログラミング"));
    EXPECT_EQ(stepPrompt(2), QString::fromUtf8("【登  録  名】を入力してください。"));
    EXPECT_EQ(stepPrompt(15).split(QLatin1Char('\r')),
              (QStringList{QString::fromUtf8("支払方法を入力してください。"),
                           QString::fromUtf8(" その他には下記のように入力してください。"),
                           QString::fromUtf8("／方法１／方法２／方法３")}));
    EXPECT_EQ(stepPrompt(23), QString::fromUtf8("最終設定"));
    for (int step = 0; step <= kLastStep; ++step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(stepPrompt(step).isEmpty());
        EXPECT_FALSE(stepPrompt(step).contains(QLatin1Char('\n')));
    }
    EXPECT_TRUE(stepPrompt(24).isEmpty());
    EXPECT_TRUE(stepPrompt(-1).isEmpty());
}

TEST(Steps, CheckGroupsReadTheirDigitStrings) {
    struct Case {
        const char* stored;
        const char* defaults;
        std::vector<int> expected;
    } cases[] = {
        {"", "000000", {0, 0, 0, 0, 0, 0}},
        {"11111", "000000", {0, 0, 0, 0, 0, 0}},   // short: replaced as a whole, not padded
        {"1010101", "000000", {1, 0, 1, 0, 1, 0}}, // the seventh character is ignored
        {"100001", "000000", {1, 0, 0, 0, 0, 1}},
        {"", "1111", {1, 1, 1, 1}},
        {"000", "1111", {1, 1, 1, 1}},
        {"0000", "1111", {0, 0, 0, 0}},
        {"1x1 ", "1111", {1, 0, 1, 0}}, // anything but "1" is clear
        {"01101", "1111", {0, 1, 1, 0}},
        {"１１１１", "1111", {0, 0, 0, 0}}, // full-width digits are not "1"
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i << ": \"" << cases[i].stored << '"');
        EXPECT_EQ(readCheckGroup(QString::fromUtf8(cases[i].stored), QString::fromUtf8(cases[i].defaults)),
                  cases[i].expected);
    }
    const int flags[] = {1, 0, 0, 0, 0, 1};
    EXPECT_EQ(checkGroupText(flags), QStringLiteral("100001"));
    EXPECT_EQ(checkGroupText(std::span<const int>()), QString());
}

// Every key of the store in one table: answer k under "TD(k)", its index in plain decimal; step
// 15's boxes under "TD(15)_1" and its text under "TD(15)_2"; the author's details are 23 to 29.
TEST(Steps, EachAnswerHasItsKeyAndEachStepItsInput) {
    QStringList all;
    for (int k = 0; k <= kOptionsIndex; ++k) {
        SCOPED_TRACE(k);
        const QString plain = QStringLiteral("TD(%1)").arg(k);
        EXPECT_EQ(answerKey(k), plain);
        all << (k == 15 ? QStringList{QStringLiteral("TD(15)_1"), QStringLiteral("TD(15)_2")}
                        : QStringList{plain});
        if (k > kLastStep) {
            continue;
        }
        const Step& s = step(k);
        EXPECT_EQ(s.number, k);
        EXPECT_EQ(s.prompt.toString(), stepPrompt(k));
        const StepInput input = k == 23   ? StepInput::SettingsPanel
                                : k == 15 ? StepInput::LineAndPaymentBoxes
                                : k >= 17 ? StepInput::MultiLine
                                          : StepInput::Line;
        EXPECT_EQ(s.input, input);
        const QString key = k == 23 ? QString() : k == 15 ? QStringLiteral("TD(15)_2") : plain;
        EXPECT_EQ(s.answerKey, key);
        EXPECT_EQ(s.checksKey, k == 15 ? QStringLiteral("TD(15)_1") : QString());
    }
    EXPECT_EQ(kOptionsIndex, 30);
    EXPECT_EQ(paymentDigitsKey(), QStringLiteral("TD(15)_1"));
    EXPECT_EQ(paymentTextKey(), QStringLiteral("TD(15)_2"));
    EXPECT_EQ(answerKeys(), all);
    EXPECT_EQ(authorKeys(), all.mid(24, 7));
    EXPECT_EQ(authorKeys().first(), QStringLiteral("TD(23)"));
    EXPECT_EQ(authorKeys().last(), QStringLiteral("TD(29)"));
}

} // namespace

// What a screen reader says for the answer box of each step: the name without the spacing of
// the looks, and the whole prompt as one sentence.
TEST(Steps, EachAnswerBoxHasASpokenName) {
    const struct {
        int step;
        const char* name;
        const char* prompt;
    } cases[] = {
        {0, "ソフト名", "【ソフト名】を入力してください。"},
        {1, "ファイルナンバー", "【ファイルナンバー】を入力してください。"},
        {2, "登録名", "【登録名】を入力してください。"},
        {6, "開発環境 OS名+プログラミング", "【開発環境】を入力してください。 OS名+プログラミング"},
        {8, "開発環境 CPU", "【開発環境】を入力してください。 CPU"},
        {13, "金額", "【金額】を入力してください。"},
        {14, "通常支払う金額",
         "通常支払う金額を入力してください。 ¥などはつけないで半角数字でお願いします。"},
        {17, "配布/転載の下に入れるの", "配布/転載の下に入れるのを入力してください。"},
        {18, "注意", "<<注意>>を入力してください。"},
        {19, "インストールの方法", "★★★★インストールの方法★★★★を入力してください。"},
        {23, "最終設定", "最終設定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(docwizard::answerName(c.step).toStdString(), c.name);
        EXPECT_EQ(docwizard::spokenPrompt(c.step).toStdString(), c.prompt);
    }
    for (int step = 0; step <= docwizard::kLastStep; ++step) {
        EXPECT_FALSE(docwizard::answerName(step).isEmpty()) << step;
        EXPECT_FALSE(docwizard::answerName(step).contains(u' ') && step < 6) << step;
    }
}
