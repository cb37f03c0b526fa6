/*
 * Supplies test helpers that name the target files, write input files, fill a settings store from
 * an answer table, read the native store back as a plain map and check the message boxes of a run.
 * storeAnswers writes through the store it is handed, while storeContents opens the native one
 * itself, so the two meet only if the caller's store is backed by the same settings. A failed
 * ASSERT returns from the helper alone; the calling test runs on unless it checks for a fatal
 * failure.
 */
#include "RunChecks.h"

#include "AdditionalFacts.h"

#include "QSettingsStore.h"
#include <QFile>

#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

namespace docwizardtest {

using platform::Buttons;
using platform::Icon;

QString textFileName(int target) {
    static const QString names[] = {QStringLiteral("ReadMe.txt"), QStringLiteral("使用方法.txt"),
                                    QStringLiteral("履歴.txt"), QStringLiteral("記入書式.txt")};
    // No range check: target must be 0 to 3.
    return names[target];
}

QString targetFileName(int target, const docwizard::AnswerTable& answers) {
    // With "12" in TD[1], target 4 gives "12.htm".
    return target < 4 ? textFileName(target) : answers.TD[1] + QStringLiteral(".htm");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

void storeAnswers(platform::SettingsStore& store, const docwizard::AnswerTable& answers,
                  const QString& group) {
    // Group "A" turns TD(3) into "A/TD(3)"; an empty group adds no slash.
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    // Flags 1, 0, 0, 1 become "1001".
    const auto digits = [](const auto& flags) {
        QString text;
        for (int f : flags) {
            text += QString::number(f);
        }
        return text;
    };
    for (int k = 0; k <= 29; ++k) {
        // Answer 15 is split over two keys, written after the loop.
        if (k != 15) {
            store.set(prefix + QStringLiteral("TD(%1)").arg(k), answers.TD[k]);
        }
    }
    store.set(prefix + QStringLiteral("TD(15)_1"), digits(answers.PaymentFlags));
    store.set(prefix + QStringLiteral("TD(15)_2"), answers.TD[15]);
    store.set(prefix + QStringLiteral("TD(30)"), digits(answers.OptionFlags));
    docwizard::setFacts(store, answers.Facts, group);
    ASSERT_TRUE(store.sync().ok());
}

std::map<QString, QString> storeContents() {
    const auto opened =
        platform::QSettingsStore::openNative(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    QSettings& raw = *opened;
    std::map<QString, QString> all;
    // allKeys also returns keys inside groups, with their "group/" prefix.
    for (const QString& key : raw.allKeys()) {
        all[key] = raw.value(key).toString();
    }
    return all;
}

void expectClosingBoxes(const testsupport::ScriptedMessageBox& box, std::size_t from) {
    // Must be an ASSERT, since the lines below index both boxes.
    ASSERT_EQ(box.shown().size(), from + 2);
    EXPECT_EQ(box.shown()[from].text, QStringLiteral("書き込み完了。"));
    EXPECT_EQ(box.shown()[from].buttons, Buttons::Ok);
    EXPECT_EQ(box.shown()[from].icon, Icon::Information);
    EXPECT_EQ(
        box.shown()[from + 1].text,
        QStringLiteral("注意；すべてが完全な仕上がりではありません\r特にホームページには注意が必要です。"));
    EXPECT_EQ(box.shown()[from + 1].buttons, Buttons::Ok);
    EXPECT_EQ(box.shown()[from + 1].icon, Icon::Exclamation);
}

void expectFailureBox(const testsupport::ShownBox& shown, const QString& mustMention) {
    EXPECT_EQ(shown.buttons, Buttons::RetryCancel);
    EXPECT_EQ(shown.icon, Icon::Critical);
    const QStringList lines = shown.text.split(u'\r');
    ASSERT_EQ(lines.size(), 3) << shown.text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("＜＜エラーが発生しました。＞＞"));
    // The bullet alone is not enough; some message has to follow it.
    EXPECT_TRUE(lines[1].startsWith(u'・') && lines[1].size() > 1) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(mustMention))
        << lines[1].toStdString() << " lacks " << mustMention.toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("続ける時は［再試行］　終了するときは［キャンセル］"));
}

} // namespace docwizardtest
