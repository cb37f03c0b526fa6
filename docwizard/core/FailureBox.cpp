#include "FailureBox.h"

namespace docwizard {

QString failureBoxText(const QString& systemMessage) {
    // The space in the last line is an ideographic one (U+3000).
    return QStringLiteral("＜＜エラーが発生しました。＞＞\r・") + systemMessage +
           QStringLiteral("\r続ける時は［再試行］　終了するときは［キャンセル］");
}

void showFailureBox(platform::MessageBox& messages, platform::ProgramEnd& programEnd,
                    const QString& systemMessage) {
    const platform::Answer answer = messages.show(failureBoxText(systemMessage),
                                                  platform::Buttons::RetryCancel, platform::Icon::Critical);
    if (answer != platform::Answer::Retry) {
        programEnd.endNow(0);
    }
}

void reportUnguardedFailure(platform::MessageBox& messages, platform::ProgramEnd& programEnd,
                            const QString& systemMessage) {
    messages.show(systemMessage, platform::Buttons::Ok, platform::Icon::Critical);
    programEnd.endNow(1);
}

} // namespace docwizard
