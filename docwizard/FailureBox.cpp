#include "FailureBox.h"

namespace docwizard {

QString failureBoxText(const QString& message)
{
    // "・" is U+30FB; the gap before ［キャンセル］ is an ideographic space.
    return QStringLiteral("＜＜エラーが発生しました。＞＞\r・") + message +
           QStringLiteral("\r続ける時は［再試行］　終了するときは［キャンセル］");
}

void reportFailure(platform::MessageBox& messages, platform::ProgramEnd& programEnd, const QString& message)
{
    const platform::Answer answer =
        messages.show(failureBoxText(message), platform::Buttons::RetryCancel, platform::Icon::Critical);
    if (answer == platform::Answer::Cancel) {
        programEnd.endNow();
    }
}

} // namespace docwizard
