/*
 * Covers the two ways a failure reaches the user: a Retry/Cancel box, where the Cancel answer ends
 * the program and Retry does not, and a plain OK box after which the program ends with a failure
 * code. Both run on a scripted message box, which is given its answer before the call, and on a
 * recorder that notes the program's end while the test process lives on.
 */
#include "FailureBox.h"

#include "RecordingProgramEnd.h"
#include "ScriptedMessageBox.h"

#include <gtest/gtest.h>

using namespace docwizard;

namespace {

TEST(FailureBox, ShowsThreeLinesWithTheSystemsTextAndEndsOnCancel) {
    // Lone CRs part the three lines. The escapes pin the middle dot to U+30FB and the wide space
    // to U+3000, which are easily mistaken for lookalikes in an editor.
    const QString expected = QString::fromUtf8("＜＜エラーが発生しました。＞＞\r\u30FBNo medium found\r"
                                               "続ける時は［再試行］\u3000終了するときは［キャンセル］");
    EXPECT_EQ(failureBoxText(QStringLiteral("No medium found")), expected);
    EXPECT_EQ(failureBoxText(QStringLiteral("ディスクがいっぱいです")),
              QStringLiteral("＜＜エラーが発生しました。＞＞\r・ディスクがいっぱいです\r続ける時は［再試行］"
                             "　終了するときは［キャンセル］"));

    // New doubles for each answer, so that the one recorded box and the ended() flag belong to
    // that answer alone.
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
    // Zero would tell the caller that the run had succeeded.
    EXPECT_NE(programEnd.exitCode(), 0);
}

} // namespace
