// The rules of going back and jumping in the wizard, without the window: which step comes before,
// what a step offers again, what only OK stores.
#include "DocumentCases.h"
#include "RunChecks.h"

#include "WizardRun.h"

#include "QSettingsStore.h"

#include "TempSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using docwizard::PanelState;
using docwizard::TypedAnswer;
using docwizard::WizardRun;

// store is declared after temp, so it opens once the temporary settings are in force.
class WizardRunRules : public ::testing::Test {
protected:
    static std::map<QString, QString> contents() { return docwizardtest::storeContents(); }
    TypedAnswer typed(const char* text) const { return TypedAnswer{QString::fromUtf8(text), {}}; }

    testsupport::TempSettings temp;
    platform::QSettingsStore store{QStringLiteral("Vantoki"), QStringLiteral("Quillet")};
};

TEST_F(WizardRunRules, TheStepBeforeIsTheOneBelowItsNumberAndStepZeroHasNone) {
    WizardRun run(store);
    EXPECT_EQ(run.previousStep(), std::nullopt);
    // Each OK moves one step on, so 23 of them lead from step 0 to step 23, the panel.
    for (int k = 0; k < 23; ++k) {
        ASSERT_TRUE(run.confirm(typed("x")).ok());
        EXPECT_EQ(run.current(), k + 1);
        EXPECT_EQ(run.previousStep(), k);
    }
    // The panel's answer is a PanelState, hence leavePanel rather than leave. After the jump from
    // 23 to 7 the step before is 6, not 23: it follows from the number, not from the steps
    // visited.
    run.leavePanel(run.offeredPanel(), 7);
    EXPECT_EQ(run.previousStep(), 6);
}

TEST_F(WizardRunRules, WhatIsTypedAndLeftWithoutOkIsOfferedAgainAndNeverStored) {
    testsupport::saveNow(store, QStringLiteral("TD(1)"), QStringLiteral("stored one"));
    WizardRun run(store);
    ASSERT_TRUE(run.confirm(typed("zero")).ok());
    const auto before = contents();
    EXPECT_EQ(run.offered(1).text, QStringLiteral("stored one"));
    // The text belongs to the step being left, here 1; the second argument is the step to go to.
    // So the text must show up under offered(1), not under offered(0).
    run.leave(typed("typed, not confirmed"), 0);
    EXPECT_EQ(contents(), before) << "leaving stores nothing";
    EXPECT_EQ(run.current(), 0);
    EXPECT_EQ(run.offered(0).text, QStringLiteral("zero")) << "the stored answer";
    EXPECT_EQ(run.offered(1).text, QStringLiteral("typed, not confirmed"));

    // OK on step 0 moves on to step 1, which offers the text left there; only its OK stores it.
    ASSERT_TRUE(run.confirm(run.offered(0)).ok());
    EXPECT_EQ(run.offered(1).text, QStringLiteral("typed, not confirmed"));
    EXPECT_EQ(store.get(QStringLiteral("TD(1)")), QStringLiteral("stored one"));
    ASSERT_TRUE(run.confirm(run.offered(1)).ok());
    EXPECT_EQ(contents().at(QStringLiteral("TD(1)")), QStringLiteral("typed, not confirmed"));
    EXPECT_EQ(run.passed().TD[1], QStringLiteral("typed, not confirmed"));

    // Once stored, the step offers its answer: nothing left there any more.
    run.leave(typed("again"), 1);
    // "again" was left at step 2, and the wizard is back at step 1. This OK stores "final" there
    // and moves on to step 2, from where the next leave returns to 1.
    ASSERT_TRUE(run.confirm(typed("final")).ok());
    run.leave(run.offered(2), 1);
    EXPECT_EQ(run.offered(1).text, QStringLiteral("final"));
}

TEST_F(WizardRunRules, ThePaymentBoxesAreKeptWithTheirText) {
    // One digit per payment box: "100001" is read as the first and the last box ticked.
    testsupport::saveNow(store, QStringLiteral("TD(15)_1"), QStringLiteral("100001"));
    WizardRun run(store);
    for (int k = 0; k < 15; ++k) {
        ASSERT_TRUE(run.confirm(run.offered(k)).ok());
    }
    EXPECT_EQ(run.offered(15).paymentFlags, (std::array<int, 6>{1, 0, 0, 0, 0, 1}));
    run.leave(TypedAnswer{QStringLiteral("／切手"), {0, 1, 1, 0, 0, 0}}, 3);
    EXPECT_EQ(run.offered(15), (TypedAnswer{QStringLiteral("／切手"), {0, 1, 1, 0, 0, 0}}));
    // Leaving keeps the new boxes and text in the run alone; the store still has the old digits.
    EXPECT_EQ(store.get(QStringLiteral("TD(15)_1")), QStringLiteral("100001"));
}

TEST_F(WizardRunRules, ThePanelLeftByAJumpIsOfferedAsItWasUntilItsOkStoresIt) {
    docwizardtest::storeAnswers(store, docwizardtest::documentCase("full").answers);
    WizardRun run(store);
    for (int k = 0; k < 23; ++k) {
        ASSERT_TRUE(run.confirm(run.offered(k)).ok());
    }
    // This is a copy to edit, as a user would change the panel; the run learns of the changes only
    // through leavePanel.
    PanelState panel = run.offeredPanel();
    EXPECT_EQ(panel.options, (std::array<int, 4>{1, 1, 1, 1}));
    panel.texts[0] = QStringLiteral("新しい名前");
    panel.options = {0, 1, 0, 1};
    const auto before = contents();
    run.leavePanel(panel, 5);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(run.offeredPanel(), panel);
    // The documents of the preview take the panel as it was left.
    EXPECT_EQ(run.toWrite(run.panelToWrite()).TD[23], QStringLiteral("新しい名前"));
    EXPECT_EQ(run.toWrite(run.panelToWrite()).OptionFlags, (std::array<int, 4>{0, 1, 0, 1}));

    // The wizard stands at step 5 after the jump, so it goes back to the panel before the panel's
    // OK.
    run.leave(run.offered(5), 23);
    ASSERT_TRUE(run.confirmPanel(run.offeredPanel()).ok());
    EXPECT_EQ(contents().at(QStringLiteral("TD(23)")), QStringLiteral("新しい名前"));
    // The four options are stored as one string of digits in their order: {0, 1, 0, 1} becomes
    // "0101".
    EXPECT_EQ(contents().at(QStringLiteral("TD(30)")), QStringLiteral("0101"));
}

TEST_F(WizardRunRules, WhatTheLastOkWritesIsEveryConfirmedAnswerAlsoOfStepsJumpedOver) {
    const docwizard::AnswerTable full = docwizardtest::documentCase("full").answers;
    docwizardtest::storeAnswers(store, full);
    WizardRun run(store);
    ASSERT_TRUE(run.confirm(typed("changed")).ok());
    run.leave(typed("left, not confirmed"), 23);
    // Answers of steps not passed come from the store, those of the panel from the argument, and a
    // text merely left at a step is not used.
    const docwizard::AnswerTable written = run.toWrite(run.offeredPanel());
    EXPECT_EQ(written.TD[0], QStringLiteral("changed"));
    EXPECT_EQ(written.TD[1], full.TD[1]) << "only OK stores: the text left at step 1 is not written";
    for (int k = 2; k <= 29; ++k) {
        EXPECT_EQ(written.TD[k], full.TD[k]) << k;
    }
    EXPECT_EQ(written.PaymentFlags, full.PaymentFlags);
    // passed() holds just what was confirmed in this run, so step 5 is empty there although the
    // store has an answer and toWrite delivers it.
    EXPECT_EQ(run.passed().TD[5], QString()) << "step 5 was not passed in this run";
}

TEST_F(WizardRunRules, ARestartForgetsEverythingLeft) {
    WizardRun run(store);
    ASSERT_TRUE(run.confirm(typed("a")).ok());
    run.leave(typed("left"), 0);
    run.restart();
    EXPECT_EQ(run.current(), 0);
    // The OK stored "a", but the restarted run counts no step as passed.
    EXPECT_EQ(run.passed().TD[0], QString());
    ASSERT_TRUE(run.confirm(run.offered(0)).ok());
    // Step 1 now has neither a left text nor a stored answer, so it offers an empty one.
    EXPECT_EQ(run.offered(1).text, QString());
}

TEST_F(WizardRunRules, TheStepListHasEveryStepWithItsPromptOnOneLineAndTheStoredAnswersStart) {
    testsupport::saveNow(store, QStringLiteral("TD(0)"), QStringLiteral("Quillet"));
    testsupport::saveNow(store, QStringLiteral("TD(17)"), QStringLiteral("一行目\r\n二行目"));
    testsupport::saveNow(store, QStringLiteral("TD(18)"), QStringLiteral("12345678901234567890123"));
    testsupport::saveNow(store, QStringLiteral("TD(23)"), QStringLiteral("山田太郎"));
    const std::vector<docwizard::StepChoice> steps = docwizard::stepChoices(store);
    ASSERT_EQ(steps.size(), 24u);
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(steps[k].number, k);
        EXPECT_FALSE(steps[k].prompt.contains(u'\r')) << k;
    }
    EXPECT_EQ(steps[0].prompt, QStringLiteral("【ソ フ ト名】を入力してください。"));
    EXPECT_EQ(steps[6].prompt, QStringLiteral("【開発　環境】を入力してください。 OS名＋プログラミング"));
    EXPECT_EQ(steps[0].answerStart, QStringLiteral("Quillet"));
    EXPECT_EQ(steps[1].answerStart, QString());
    // The pair \r\n becomes one space, not two.
    EXPECT_EQ(steps[17].answerStart, QStringLiteral("一行目 二行目"));
    // 23 digits are stored; the list shows the first 20 and an ellipsis.
    EXPECT_EQ(steps[18].answerStart, QStringLiteral("12345678901234567890…"));
    EXPECT_EQ(steps[23].answerStart, QStringLiteral("山田太郎")) << "the panel by the author's name";
}

TEST_F(WizardRunRules, ACharacterIsPlacedInTheFirstAnswerThatHoldsIt) {
    docwizard::AnswerTable answers;
    answers.TD[5] = QStringLiteral("♥");
    answers.TD[9] = QStringLiteral("♥♦");
    // TD[26] is asked for on the panel, so its place is step 23 and not 26.
    answers.TD[26] = QStringLiteral("é");
    // This character lies beyond the 16-bit range and takes two QChars in a QString, so the search
    // has to go by code points.
    answers.Facts.description = QStringLiteral("😀");
    // TD[5] and TD[9] both hold the heart, and the lower one is named.
    EXPECT_EQ(docwizard::placeHolding(answers, U'♥'), 5);
    EXPECT_EQ(docwizard::placeHolding(answers, U'♦'), 9);
    EXPECT_EQ(docwizard::placeHolding(answers, U'é'), 23);
    EXPECT_EQ(docwizard::placeHolding(answers, U'😀'), docwizard::kFactsPage);
    EXPECT_EQ(docwizard::placeHolding(answers, U'ß'), std::nullopt);
    EXPECT_EQ(docwizard::placeName(0), QStringLiteral("ステップ 0「【ソ フ ト名】を入力してください。」"));
    EXPECT_EQ(docwizard::placeName(docwizard::kFactsPage), QStringLiteral("追加の情報"));
}

// The amount and the payment methods go only into the registration form, the author's address
// into no document: the refusal names the answer that puts the character into the documents.
TEST_F(WizardRunRules, ACharacterInSeveralAnswersIsPlacedInTheFirstTheDocumentsCarry) {
    // Each case puts the same character into two places and switches documents on or off. In
    // options the third flag is the registration form and the fourth the homepage.
    struct Case {
        const char* name;
        int firstHolder; // TD index
        int laterHolder; // TD index, or -1 for the version of 追加の情報
        std::array<int, 4> options;
        int expected;
    };
    // In the first row the heart stands in TD[15] and TD[20]. With the third flag 0, no document
    // carries TD[15], so 20 is expected; the second row sets the flag and gets 15.
    const Case cases[] = {
        {"payment text, no registration form", 15, 20, {1, 1, 0, 1}, 20},
        {"payment text with the registration form", 15, 20, {1, 1, 1, 1}, 15},
        {"amount, no registration form", 14, 16, {1, 1, 0, 1}, 16},
        {"author's address and the version", 25, -1, {1, 1, 1, 1}, docwizard::kFactsPage},
        {"author's name on the homepage", 23, -1, {1, 1, 1, 1}, 23},
        {"author's name, no homepage", 23, -1, {1, 1, 1, 0}, docwizard::kFactsPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        docwizard::AnswerTable answers;
        answers.TD[1] = QStringLiteral("QL-1");
        answers.OptionFlags = c.options;
        answers.TD[c.firstHolder] = QStringLiteral("a♥");
        if (c.laterHolder < 0) {
            answers.Facts.version = QStringLiteral("b♥");
        } else {
            answers.TD[c.laterHolder] = QStringLiteral("b♥");
        }
        EXPECT_EQ(docwizard::placeHolding(answers, U'♥'), c.expected);
    }
}

} // namespace
