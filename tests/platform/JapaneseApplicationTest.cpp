// What Qt itself shows once the programs' start-up has run (the test main runs it too), under a
// non-Japanese locale (LANG=C.UTF-8, set by CTest): a real message box, modal as the programs show
// it, with Qt's Japanese button texts and the Japanese font.
#include "QtMessageBox.h"

#include "WindowFonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <map>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Once the box is up, runs `inspect` on it from inside its own event loop. A box that never
// comes up fails the test after 10 s instead of hanging it.
void whenTheBoxIsUp(const std::function<void(QMessageBox&)>& inspect) {
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [=] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                poll->stop();
                poll->deleteLater();
                delete waited;
                inspect(*box);
                return;
            }
        }
        if (waited->elapsed() > 10000) {
            poll->stop();
            poll->deleteLater();
            delete waited;
            ADD_FAILURE() << "no message box came up";
        }
    });
    poll->start(10);
}

TEST(QtMessageBoxInJapanese, TheButtonsReadAsOnAJapaneseDesktopAndAnswerAsPressed) {
    ASSERT_EQ(qgetenv("LANG"), "C.UTF-8") << "meant to run under a non-Japanese locale";
    const struct {
        Buttons buttons;
        std::map<QMessageBox::StandardButton, QString> texts; // every button the box offers
        QMessageBox::StandardButton byDefault;
        QMessageBox::StandardButton pressed;
        Answer answer;
    } cases[] = {
        {Buttons::YesNo,
         {{QMessageBox::Yes, QStringLiteral("はい(&Y)")}, {QMessageBox::No, QStringLiteral("いいえ(&N)")}},
         QMessageBox::Yes,
         QMessageBox::Yes,
         Answer::Yes},
        {Buttons::YesNo,
         {{QMessageBox::Yes, QStringLiteral("はい(&Y)")}, {QMessageBox::No, QStringLiteral("いいえ(&N)")}},
         QMessageBox::Yes,
         QMessageBox::No,
         Answer::No},
        {Buttons::RetryCancel,
         {{QMessageBox::Retry, QStringLiteral("再試行")},
          {QMessageBox::Cancel, QStringLiteral("キャンセル")}},
         QMessageBox::Retry,
         QMessageBox::Retry,
         Answer::Retry},
        {Buttons::RetryCancel,
         {{QMessageBox::Retry, QStringLiteral("再試行")},
          {QMessageBox::Cancel, QStringLiteral("キャンセル")}},
         QMessageBox::Retry,
         QMessageBox::Cancel,
         Answer::Cancel},
        // One button: the box presses it on Enter of its own, with no default named.
        {Buttons::Ok,
         {{QMessageBox::Ok, QStringLiteral("OK")}},
         QMessageBox::NoButton,
         QMessageBox::Ok,
         Answer::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        platform::QtMessageBox messages(nullptr, QStringLiteral("Rostera"));
        bool seen = false;
        whenTheBoxIsUp([&](QMessageBox& box) {
            seen = true;
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Rostera"));
            EXPECT_EQ(box.text(), QStringLiteral("保存しますか？\n二行目"));
            EXPECT_EQ(box.buttons().size(), qsizetype(c.texts.size()));
            for (const auto& [button, text] : c.texts) {
                ASSERT_NE(box.button(button), nullptr) << text.toStdString();
                EXPECT_EQ(box.button(button)->text(), text);
            }
            EXPECT_EQ(box.defaultButton(), box.button(c.byDefault));
            testsupport::expectEveryWidgetInJapaneseFont(box);
            if (QAbstractButton* press = box.button(c.pressed)) {
                press->click();
            } else {
                box.reject();
            }
        });
        EXPECT_EQ(messages.show(QStringLiteral("保存しますか？\r二行目"), c.buttons, Icon::Question),
                  c.answer);
        EXPECT_TRUE(seen);
    }
}

// A question whose Yes cannot be undone names No as its default; a box names the window it
// belongs to and opens centred on it, whichever window is active (here: another one), and on the
// parent given to the message box when it names none.
TEST(QtMessageBoxInJapanese, TheDefaultAnswerAndTheWindowABoxNames) {
    QWidget owner;
    owner.setGeometry(100, 120, 500, 300);
    owner.show();
    QWidget other;
    other.setGeometry(700, 500, 200, 100);
    other.show();
    other.activateWindow();
    platform::QtMessageBox messages(&other, QStringLiteral("Rostera"));
    QRect placed;
    whenTheBoxIsUp([&](QMessageBox& box) {
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        EXPECT_EQ(box.parentWidget(), &owner);
        placed = box.frameGeometry();
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(messages.showWith(QStringLiteral("削除しますか？"), Buttons::YesNo, Icon::Critical,
                                {Answer::No, &owner}),
              Answer::No);
    EXPECT_LE((placed.center() - owner.frameGeometry().center()).manhattanLength(), 4)
        << placed.center().x() << "," << placed.center().y();

    whenTheBoxIsUp([&](QMessageBox& box) {
        EXPECT_EQ(box.parentWidget(), &other);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(messages.show(QStringLiteral("保存しますか？"), Buttons::YesNo, Icon::Critical), Answer::Yes);
}

// A box with a button of the caller's own beside Retry and Cancel: it answers Extra, and the
// other two answer as ever.
TEST(QtMessageBoxInJapanese, AButtonOfTheCallersOwnBesideTheOthers) {
    platform::QtMessageBox messages(nullptr, QStringLiteral("Quillet"));
    platform::BoxOptions options;
    options.extraButton = QStringLiteral("そのステップへ(&G)");
    for (const Answer pressed : {Answer::Extra, Answer::Retry, Answer::Cancel}) {
        QStringList captions;
        whenTheBoxIsUp([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                captions << button->text();
            }
            auto* extra = box.findChild<QPushButton*>(QStringLiteral("extraButton"));
            if (!extra) {
                ADD_FAILURE() << "no button of the caller's";
                box.reject();
                return;
            }
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Retry));
            if (pressed == Answer::Extra) {
                extra->click();
            } else {
                box.button(pressed == Answer::Retry ? QMessageBox::Retry : QMessageBox::Cancel)->click();
            }
        });
        EXPECT_EQ(messages.showWith(QStringLiteral("書けない文字です。"), Buttons::RetryCancel,
                                    Icon::Critical, options),
                  pressed);
        EXPECT_EQ(captions.size(), 3);
        EXPECT_TRUE(captions.contains(QStringLiteral("そのステップへ(&G)")));
        EXPECT_TRUE(captions.contains(QStringLiteral("再試行")));
    }
}

// Qt's reasons for a failed file operation, which the programs pass on in their messages.
TEST(QtMessageBoxInJapanese, QtsOwnReasonsComeInJapanese) {
#ifdef _WIN32
    GTEST_SKIP() << "Qt gives Windows' own reason there, in the language of the Windows (FormatMessageW)";
#endif
    QFile missing(QStringLiteral("/nonexistent-folder/Rostera.DBF"));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(missing.errorString(), QStringLiteral("そのようなファイルやディレクトリはありません"));
}

} // namespace
