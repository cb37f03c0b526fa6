#include "Steps.h"
#include "FailureBox.h"

#include "RecordingProgramEnd.h"
#include "ScriptedMessageBox.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace docwizard;

namespace {

TEST(Steps, KeysAreTdWithThePlainDecimalIndex) {
    EXPECT_EQ(answerKey(0), QStringLiteral("TD(0)"));
    EXPECT_EQ(answerKey(22), QStringLiteral("TD(22)"));
    EXPECT_EQ(answerKey(kOptionsIndex), QStringLiteral("TD(30)"));
    EXPECT_EQ(paymentDigitsKey(), QStringLiteral("TD(15)_1"));
    EXPECT_EQ(paymentTextKey(), QStringLiteral("TD(15)_2"));
}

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

TEST(FailureBox, ShowsThreeLinesWithTheSystemsTextAndEndsOnCancel) {
    const QString expected = QString::fromUtf8("＜＜エラーが発生しました。＞＞\r\u30FBNo medium found\r"
                                               "続ける時は［再試行］\u3000終了するときは［キャンセル］");
    EXPECT_EQ(failureBoxText(QStringLiteral("No medium found")), expected);

    for (const auto answer : {platform::Answer::Retry, platform::Answer::Cancel}) {
        SCOPED_TRACE(answer == platform::Answer::Retry ? "Retry" : "Cancel");
        testsupport::ScriptedMessageBox messages;
        testsupport::RecordingProgramEnd programEnd;
        messages.then(answer);
        showFailureBox(messages, programEnd, QStringLiteral("No medium found"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, expected);
        EXPECT_EQ(messages.shown()[0].buttons, platform::Buttons::RetryCancel);
        EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Critical);
        EXPECT_EQ(programEnd.ended(), answer == platform::Answer::Cancel);
    }
}

TEST(FailureBox, AnUnguardedFailureIsReportedAndEndsTheProgram) {
    testsupport::ScriptedMessageBox messages;
    testsupport::RecordingProgramEnd programEnd;
    messages.then(platform::Answer::Ok);
    reportUnguardedFailure(messages, programEnd, QStringLiteral("disk full"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("disk full"));
    EXPECT_EQ(messages.shown()[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Critical);
    EXPECT_TRUE(programEnd.ended());
    EXPECT_NE(programEnd.exitCode(), 0);
}

} // namespace

namespace {

TEST(Steps, TheTableGivesEachStepItsInputAndKeys) {
    for (int k = 0; k <= kLastStep; ++k) {
        SCOPED_TRACE(k);
        const Step& s = step(k);
        EXPECT_EQ(s.number, k);
        EXPECT_EQ(s.prompt.toString(), stepPrompt(k));
        const StepInput input = k == 23   ? StepInput::SettingsPanel
                                : k == 15 ? StepInput::LineAndPaymentBoxes
                                : k >= 17 ? StepInput::MultiLine
                                          : StepInput::Line;
        EXPECT_EQ(s.input, input);
        const QString key = k == 23   ? QString()
                            : k == 15 ? QStringLiteral("TD(15)_2")
                                      : QStringLiteral("TD(%1)").arg(k);
        EXPECT_EQ(s.answerKey, key);
        EXPECT_EQ(s.checksKey, k == 15 ? QStringLiteral("TD(15)_1") : QString());
    }
}

TEST(Steps, TheKeysOfTheCurrentAnswersAndOfTheAuthor) {
    QStringList all;
    for (int k = 0; k <= 30; ++k) {
        all << (k == 15 ? QStringList{QStringLiteral("TD(15)_1"), QStringLiteral("TD(15)_2")}
                        : QStringList{QStringLiteral("TD(%1)").arg(k)});
    }
    EXPECT_EQ(answerKeys(), all);
    EXPECT_EQ(authorKeys(), all.mid(24, 7));
    EXPECT_EQ(authorKeys().first(), QStringLiteral("TD(23)"));
    EXPECT_EQ(authorKeys().last(), QStringLiteral("TD(29)"));
}

} // namespace
