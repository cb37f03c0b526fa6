// Taking in registrations on the real window: a message file opened through the menu, a mailbox
// dropped on the window, the clipboard pasted; the review, 追加, 保存 and the data file.
#include "PostalFolders.h"
#include "RegistrationReview.h"

#include "AccessibleNames.h"
#include "RosteraWindow.h"

#include "ShiftJis.h"

#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>

#include <functional>

using namespace userdb;
using namespace rosteratest;
using platform::Answer;
using testsupport::readFile;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(REGISTRATION_FIXTURES "/") + QString::fromUtf8(name);
}

class Form1RegistrationTest : public RosteraWindow {
protected:
    void SetUp() override {
        FlagCaptions captions;
        captions[0] = u("送付済み");
        captions[3] = u("Quillet");
        writeDataFile({record({{0, "U001"},
                               {1, "ﾌﾙｶﾜ ﾊｼﾞﾒ"},
                               {2, "古川 一"},
                               {3, "03-0000-0000"},
                               {7, "old@example.jp"},
                               {9, "2020/01/01 登録"}},
                              "a")},
                      captions);
    }

    // Runs `review` on the review window once it is open (it is modal); a review that `review`
    // leaves open is cancelled. The test fails when none opens.
    void whenReviewed(std::function<void(RegistrationReview&)> review) {
        m_reviewed = false;
        m_review = std::move(review);
        m_tries = 500;
        m_poll.setInterval(10);
        m_poll.disconnect();
        QObject::connect(&m_poll, &QTimer::timeout, [this] { pollForReview(); });
        m_poll.start();
    }
    void pollForReview() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<RegistrationReview*>(w); dialog && dialog->isVisible()) {
                m_poll.stop();
                m_reviewed = true;
                m_review(*dialog);
                if (dialog->isVisible()) {
                    dialog->reject(); // a check that failed left it open
                }
                return;
            }
        }
        if (--m_tries <= 0) {
            m_poll.stop();
        }
    }
    static void press(RegistrationReview& review, const char* button) {
        QPushButton* b = review.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    static QTableWidget* list(RegistrationReview& review) {
        return review.findChild<QTableWidget*>(QStringLiteral("registrationList"));
    }
    void waitUntilReviewed() {
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return m_reviewed && !QApplication::activeModalWidget(); }, 5000));
    }

    testsupport::PostalFolders m_postal = testsupport::PostalFolders::system();
    bool m_reviewed = false;
    QTimer m_poll;
    int m_tries = 0;
    std::function<void(RegistrationReview&)> m_review;
};

TEST_F(Form1RegistrationTest, AMessageIsReviewedAddedAndSavedByteForByte) {
    start();
    m_files.thenFiles({fixture("utf8-qp.eml")});
    m_messages.then(Answer::Ok);
    whenReviewed([](RegistrationReview& review) {
        QTableWidget* rows = list(review);
        ASSERT_EQ(rows->rowCount(), 1);
        EXPECT_EQ(rows->item(0, 0)->text(), u("utf8-qp.eml「登録します」"));
        EXPECT_EQ(rows->item(0, 1)->text(), u("山田 太郎"));
        EXPECT_EQ(rows->item(0, 2)->text(), u("taro@example.jp"));
        EXPECT_EQ(rows->item(0, 3)->text(), u("新規"));
        EXPECT_EQ(rows->item(0, 4)->text(), QString());
        press(review, "addButton");
    });
    action("actionReadRegistrations")->trigger();
    waitUntilReviewed();
    EXPECT_EQ(m_files.asked().back().title, u("登録用紙を読み込む"));
    EXPECT_EQ(m_messages.shown().back().text,
              u("1 件を追加しました。\rデータファイルには、次に保存したときに書き込まれます。"));

    // The first record added is shown; the file is as it was until 保存.
    EXPECT_EQ(counter(), u("2/2"));
    EXPECT_EQ(text1(2)->text(), u("山田 太郎"));
    const QByteArray before = readFile(dataFile());
    command1(1)->click();
    const QByteArray after = readFile(dataFile());
    ASSERT_NE(before, after);

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    const QString line = u("\" U002\",\" ﾔﾏﾀﾞ ﾀﾛｳ\",\" 山田 太郎\",\" 03-1234-5678\",\" 100-0013\","
                           "\" 東京都千代田区霞が関1丁目3番2号\",\" 郵便プラザ503室\",\" taro@example.jp\","
                           "\" 便利に使っています。 次の版も楽しみです。\",\" %1 "
                           "登録用紙　入手先：Vector　支払方法：郵便振替　"
                           "金額：500円\",\" 10000131-3-2-503\",\" 0001")
                             .arg(today) +
                         QString(50, u'0') + u("\"\r\n");
    const QByteArray expectedLine = platform::ShiftJis::encode(line).bytes;
    ASSERT_FALSE(expectedLine.isEmpty());
    // The old record's line, then the new one, then the captions as they were.
    const qsizetype firstEnd = before.indexOf("\r\n") + 2;
    EXPECT_EQ(after.left(firstEnd), before.left(firstEnd));
    EXPECT_EQ(after.mid(firstEnd, expectedLine.size()), expectedLine);
    EXPECT_EQ(after.mid(firstEnd + expectedLine.size()), before.mid(firstEnd));
}

TEST_F(Form1RegistrationTest, ADroppedMailboxAddsTheNewUsersAndUpdatesTheKnownOne) {
    start();
    m_messages.then(Answer::Ok);
    whenReviewed([](RegistrationReview& review) {
        QTableWidget* rows = list(review);
        ASSERT_EQ(rows->rowCount(), 5);
        EXPECT_EQ(rows->item(0, 3)->text(), u("新規"));
        EXPECT_EQ(rows->item(1, 3)->text(), u("新規"));
        EXPECT_EQ(rows->item(2, 3)->text(), u("用紙なし"));
        EXPECT_EQ(rows->item(2, 4)->text(), u("登録用紙がありません。"));
        EXPECT_EQ(rows->item(3, 3)->text(), u("追加しない"));
        EXPECT_EQ(rows->item(3, 4)->text(), u("1 行目と同じ人の登録用紙です。"));
        EXPECT_EQ(rows->item(4, 3)->text(), u("更新（1 件目）"));
        // The update shows the record's old values beside the new ones.
        review.select(4);
        auto* fields = review.findChild<QTableWidget*>(QStringLiteral("registrationFields"));
        EXPECT_FALSE(fields->isColumnHidden(0));
        EXPECT_EQ(fields->item(3, 0)->text(), u("03-0000-0000"));
        EXPECT_EQ(fields->item(3, 1)->text(), u("011-222-3333"));
        // and what the record will hold: the old name kept, the new line after the old その他.
        EXPECT_EQ(fields->item(2, 2)->text(), u("古川 一"));
        EXPECT_EQ(fields->item(9, 2)->text(),
                  u("2020/01/01 登録　%1 登録用紙")
                      .arg(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
        EXPECT_EQ(rows->item(4, 4)->text().contains(u("名前がありません")), false);
        press(review, "addButton");
    });
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(fixture("five.mbox"))});
    // Delivered as the window system delivers them; QApplication passes a drag event sent from
    // outside a drag to no widget.
    QObject* window = m_form.get();
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    window->event(&enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    window->event(&drop);
    waitUntilReviewed();
    EXPECT_EQ(
        m_messages.shown().back().text,
        u("2 件を追加し、1 件を更新しました。\rデータファイルには、次に保存したときに書き込まれます。"));
    const RecordTable& table = m_form->userTable();
    ASSERT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.field(0, Field::Phone), u("011-222-3333"));
    EXPECT_EQ(table.field(0, Field::Name), u("古川 一"));
    EXPECT_EQ(table.field(0, Field::Flags).left(4), u("1001"));
    EXPECT_EQ(table.field(1, Field::Mail), u("taro@example.jp"));
    EXPECT_EQ(table.field(2, Field::Mail), u("hanako@example.com"));
    EXPECT_EQ(table.field(2, Field::UserId), u("U003"));
    EXPECT_EQ(counter(), u("3/2"));
}

// Mails as their mailers send them, chosen together in the file dialog: a reply whose blank
// form is quoted beside the filled one attached, registrations the author forwarded (inline and
// as an attachment), and a form typed with an input method's dashes.
TEST_F(Form1RegistrationTest, RepliesAndForwardsChosenTogetherAreEachTheirWritersRecord) {
    start();
    m_files.thenFiles({fixture("becky-reply-attachment.eml"), fixture("forward-inline.eml"),
                       fixture("forward-attached-noemail.eml"), fixture("ime-dashes-sjis.txt")});
    m_messages.then(Answer::Ok);
    whenReviewed([](RegistrationReview& review) {
        QTableWidget* rows = list(review);
        ASSERT_EQ(rows->rowCount(), 4);
        const char* const names[] = {"吉田 八郎", "山田 太郎", "田中 四郎", "佐藤 花子"};
        const char* const mails[] = {"hachiro@example.ne.jp", "taro@example.jp", "shiro@example.jp",
                                     "hanako@example.com"};
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(rows->item(row, 1)->text(), u(names[row]));
            EXPECT_EQ(rows->item(row, 2)->text(), u(mails[row]));
            EXPECT_EQ(rows->item(row, 3)->text(), u("新規"));
            EXPECT_EQ(rows->item(row, 4)->text(), QString());
        }
        press(review, "addButton");
    });
    action("actionReadRegistrations")->trigger();
    waitUntilReviewed();
    EXPECT_EQ(m_messages.shown().back().text,
              u("4 件を追加しました。\rデータファイルには、次に保存したときに書き込まれます。"));
    const RecordTable& table = m_form->userTable();
    ASSERT_EQ(table.recordCount(), 5);
    EXPECT_EQ(table.field(3, Field::Mail), u("shiro@example.jp"));
    EXPECT_EQ(table.field(4, Field::Phone), u("045-111-2222"));
    EXPECT_EQ(table.field(4, Field::PostalCode), u("154-0023"));
    EXPECT_EQ(table.field(4, Field::UserId), u("U005"));
}

TEST_F(Form1RegistrationTest, CancelChangesNothing) {
    start();
    const QString before = m_form->userTable().field(0, Field::Name);
    whenReviewed([](RegistrationReview& review) { press(review, "cancelButton"); });
    m_files.thenFiles({fixture("plain-sjis.txt"), fixture("no-form.txt")});
    action("actionReadRegistrations")->trigger();
    waitUntilReviewed();
    EXPECT_EQ(m_form->userTable().recordCount(), 1);
    EXPECT_EQ(m_form->userTable().field(0, Field::Name), before);
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(Form1RegistrationTest, APastedFormWithAQuotationMarkIsMendedBeforeItIsAdded) {
    start();
    QString form = QString::fromUtf8(readFile(fixture("plain-utf8.txt")));
    form.replace(u("山田 太郎"), u("山田 \"太郎\""));
    QApplication::clipboard()->setText(form);
    m_messages.then(Answer::Ok).then(Answer::Ok);
    whenReviewed([this](RegistrationReview& review) {
        QTableWidget* rows = list(review);
        ASSERT_EQ(rows->rowCount(), 1);
        EXPECT_EQ(rows->item(0, 0)->text(), u("クリップボード"));
        EXPECT_TRUE(rows->item(0, 4)->text().contains(u("＂")));
        press(review, "addButton"); // refused: the data file cannot hold `"`
        EXPECT_TRUE(review.isVisible());
        EXPECT_TRUE(m_messages.shown().back().text.contains(u("保存できない値")));
        EXPECT_EQ(m_messages.shown().back().window, &review) << "the review's box opens on the review";
        press(review, "replaceQuotes");
        EXPECT_EQ(rows->item(0, 1)->text(), u("山田 ＂太郎＂"));
        press(review, "addButton");
    });
    action("actionPasteRegistration")->trigger();
    waitUntilReviewed();
    EXPECT_EQ(action("actionPasteRegistration")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    ASSERT_EQ(m_form->userTable().recordCount(), 2);
    EXPECT_EQ(m_form->userTable().field(1, Field::Name), u("山田 ＂太郎＂"));
}

// The two seconds are the optimised program's; a build with sanitizers or without optimisation
// (CI's second build) is several times slower and only has to finish.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr qint64 kThousandMailsMs = 20000;
#else
constexpr qint64 kThousandMailsMs = 2000;
#endif

// A thousand registrations in one mailbox, as a mail program's folder holds them.
QByteArray thousandMessages() {
    const QByteArray message = readFile(fixture("utf8-qp.eml")).replace("\r\n", "\n");
    QByteArray mbox;
    for (int i = 0; i < 1000; ++i) {
        QByteArray one = message;
        one.replace("taro@example.jp", QByteArray("user") + QByteArray::number(i) + "@example.jp");
        mbox += "From user@example.jp Sun Dec 20 10:00:00 2026\n" + one + "\n";
    }
    return mbox;
}

TEST_F(Form1RegistrationTest, AThousandMailsAreReadAndShownWithinTwoSeconds) {
    start();
    const QString mbox = path("inbox.mbox");
    QFile file(mbox);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(thousandMessages());
    file.close();
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    whenReviewed([&](RegistrationReview& review) {
        shownAfter = clock.elapsed();
        EXPECT_EQ(list(review)->rowCount(), 1000);
        EXPECT_EQ(list(review)->item(999, 2)->text(), u("user999@example.jp"));
        press(review, "cancelButton");
    });
    m_files.thenFiles({mbox});
    clock.start();
    action("actionReadRegistrations")->trigger();
    waitUntilReviewed();
    std::printf("1000 registrations read and shown in %lld ms\n", static_cast<long long>(shownAfter));
    EXPECT_GE(shownAfter, 0);
    EXPECT_LT(shownAfter, kThousandMailsMs);
}

} // namespace

namespace {

// What a screen reader hears of the review window: every control that takes the focus named.
TEST_F(Form1RegistrationTest, TheReviewNamesEveryControl) {
    start();
    m_files.thenFiles({fixture("utf8-qp.eml")});
    whenReviewed([](RegistrationReview& review) { testsupport::expectEveryControlNamed(review); });
    action("actionReadRegistrations")->trigger();
    waitUntilReviewed();
}

} // namespace

namespace {

// By keyboard alone: Tab leaves each list (arrows move inside it) and reaches every control of
// the review, 追加 and キャンセル too, instead of walking the list's cells round and round.
TEST_F(Form1RegistrationTest, TabReachesEveryControlOfTheReview) {
    start();
    m_files.thenFiles({fixture("utf8-qp.eml"), fixture("plain-sjis.txt")});
    whenReviewed([](RegistrationReview& review) {
        // The review is shown before the window system has made it the active window; until it
        // is, the focus is still the record screen's. The walk starts at the list of forms.
        review.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&review));
        list(review)->setFocus(Qt::TabFocusReason);
        for (int wait = 0; wait < 200 && !review.isAncestorOf(QApplication::focusWidget()); ++wait) {
            QTest::qWait(10);
        }
        ASSERT_TRUE(review.isAncestorOf(QApplication::focusWidget()));
        QStringList reached;
        for (int i = 0; i < 40; ++i) {
            QWidget* focus = review.focusWidget();
            ASSERT_NE(focus, nullptr);
            if (!reached.contains(focus->objectName())) {
                reached << focus->objectName();
            }
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        for (const char* name : {"registrationList", "registrationChoice", "registrationFlag",
                                 "registrationFields", "addButton", "cancelButton"}) {
            EXPECT_TRUE(reached.contains(QString::fromLatin1(name)))
                << name << ": " << reached.join(u' ').toStdString();
        }
        // Down moves to the next form in the list, as before.
        auto* forms = list(review);
        forms->setFocus(Qt::TabFocusReason);
        forms->setCurrentCell(0, 0);
        QTest::keyClick(forms, Qt::Key_Down);
        EXPECT_EQ(forms->currentRow(), 1);
    });
    action("actionReadRegistrations")->trigger();
    waitUntilReviewed();
}

} // namespace
