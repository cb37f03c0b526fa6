/*
 * Words and shows the boxes for failed operations, and ends the program where the answer calls for
 * it. The guarded form leaves the user a choice, the unguarded one does not.
 */
#include "FailureBox.h"

#include "WizardRun.h"

namespace docwizard {

QString failureBoxText(const QString& systemMessage) {
    // The space in the last line is an ideographic one (U+3000).
    return QStringLiteral("＜＜エラーが発生しました。＞＞\r・") + systemMessage +
           QStringLiteral("\r続ける時は［再試行］　終了するときは［キャンセル］");
}

void showFailureBox(platform::MessageBox& messages, platform::ProgramEnd& programEnd,
                    const QString& systemMessage) {
    (void)showFailureBox(messages, programEnd, systemMessage, QString());
}

// An empty `extraButton` uses the plain two-button box.
platform::Answer showFailureBox(platform::MessageBox& messages, platform::ProgramEnd& programEnd,
                                const QString& systemMessage, const QString& extraButton) {
    const QString text = failureBoxText(systemMessage);
    platform::BoxOptions options;
    options.extraButton = extraButton;
    const platform::Answer answer =
        extraButton.isEmpty()
            ? messages.show(text, platform::Buttons::RetryCancel, platform::Icon::Critical)
            : messages.showWith(text, platform::Buttons::RetryCancel, platform::Icon::Critical, options);
    // Tests for the answers that go on, so anything else ends the program with status 0. Where
    // endNow returns, the answer still reaches the caller.
    if (answer != platform::Answer::Retry && answer != platform::Answer::Extra) {
        programEnd.endNow(0);
    }
    return answer;
}

// The leading space lets the sentence be appended directly to another message.
QString holderText(int place) {
    return QStringLiteral(" この文字は%1の答えにあります。").arg(placeName(place));
}

void reportUnguardedFailure(platform::MessageBox& messages, platform::ProgramEnd& programEnd,
                            const QString& systemMessage) {
    // The box comes first because endNow may not return; the status is 1, unlike the 0 of a
    // cancelled failure box.
    messages.show(systemMessage, platform::Buttons::Ok, platform::Icon::Critical);
    programEnd.endNow(1);
}

} // namespace docwizard
