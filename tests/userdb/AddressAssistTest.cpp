// Rostera's window with the fixture postal dictionary (fixtures/postal): the address filled in when
// the postal-code box is left, the barcode data made from the address with Ctrl+B, and that data
// printed and read back from the label's bars.
#include "Form1.h"
#include "records/RecordTable.h"

#include "AccessibleNames.h"
#include "PdfPrinter.h"
#include "PdfReadBack.h"
#include "PostalFolders.h"
#include "PrintingWindow.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using platform::Answer;
using platform::Icon;
using testsupport::PdfPrinter;
using testsupport::PostalFolders;

namespace {

// Runs `act` on the modal dialog once one is open, from inside its own event loop.
void whenModalOpens(std::function<void(QWidget*)> act) {
    // A modal dialog holds up the call that opened it, so the test cannot act after that call. The
    // timer is started beforehand and fires within the dialog's event loop, looking every 5 ms for
    // an active modal widget.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // Stopped before `act` runs, since `act` may process events itself and a further tick
            // would run it twice.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Text as an input method gives it to the focused box: one committed string.
void typeJapanese(QWidget* box, const QString& text) {
    // The text goes in at the cursor and replaces nothing but a selection, so a box with old text
    // in it has to be cleared first.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}

// Holds the window, its printer and the dictionary folders for one test, and types postal codes as
// a user would. Text1(4) is the postal code, Text1(5) and Text1(6) take the address, and Text1(10)
// is the barcode data.
class AddressAssistWindow : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_OWN_DATA_FOLDERS();
        ASSERT_TRUE(dir.isValid());
        QWidget* form = window.edit("Text1(4)")->window();
        // Keyboard focus moves between boxes only in an active window; without this, leaving the
        // postal-code box with Tab would not be seen.
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    QLineEdit* text1(int i) const { return window.edit(QStringLiteral("Text1(%1)").arg(i)); }

    // Types the code into its box and leaves it with Tab, as a user does.
    void typePostalCode(const QString& code) {
        text1(4)->setFocus();
        typeJapanese(text1(4), code);
        QTest::keyClick(text1(4), Qt::Key_Tab);
        // Handles what leaving the box may have queued, so that the caller checks the finished
        // state.
        QCoreApplication::processEvents();
    }

    QAction* barcodeCommand() const {
        return window.form().findChild<QAction*>(QStringLiteral("actionBarcodeFromAddress"));
    }

    // The order of these members matters: the dictionary folders are set before the window is
    // built, the printer needs a path inside `dir`, and the window needs the printer. They are
    // destroyed in reverse, so the window goes first.
    PostalFolders folders{QString(), PostalFolders::fixture(QStringLiteral("system"))};
    QTemporaryDir dir;
    PdfPrinter printer{dir.filePath(QStringLiteral("label.pdf"))};
    testsupport::PrintingWindow window{printer};
};

TEST_F(AddressAssistWindow, CtrlBMakesTheDataFromTheAddressAndTheLabelsBarsCarryIt) {
    typePostalCode(QStringLiteral("100-0013"));
    EXPECT_EQ(QApplication::focusWidget(), text1(5));
    EXPECT_EQ(text1(5)->text(), QStringLiteral("東京都千代田区霞が関"));
    // Only the town was filled in; the rest of the address is typed behind it.
    typeJapanese(text1(5), QStringLiteral("1丁目3番2号 郵便プラザ503室"));
    ASSERT_EQ(text1(5)->text(), QStringLiteral("東京都千代田区霞が関1丁目3番2号 郵便プラザ503室"));
    window.edit("Text1(2)")->setText(QStringLiteral("山田太郎"));

    QTest::keyClick(text1(5), Qt::Key_B, Qt::ControlModifier);
    // The code without its hyphen, 1000013, is followed directly by the address number 1-3-2-503,
    // taken from 1丁目3番2号 and 503室. Hence 10000131 at the front is the code and the first digit of
    // the number.
    EXPECT_EQ(text1(10)->text(), QStringLiteral("10000131-3-2-503"));
    EXPECT_TRUE(window.messages.shown().empty());
    // Only on screen until the record is stored.
    EXPECT_TRUE(window.form().userTable().field(0, userdb::Field::Barcode).isEmpty());

    // Answers the one box that printing brings up. The label is printed before 登録 is pressed.
    window.messages.then(Answer::Yes);
    window.pressPrint();
    ASSERT_EQ(window.messages.shown().size(), 1u);
    window.form().findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click(); // 登録
    EXPECT_EQ(window.form().userTable().field(0, userdb::Field::Barcode), QStringLiteral("10000131-3-2-503"));
    EXPECT_EQ(window.form().userTable().field(0, userdb::Field::Address1),
              QStringLiteral("東京都千代田区霞が関1丁目3番2号 郵便プラザ503室"));

    // Positions are in millimetres on the page, shifted by the printer's origin. The band searched
    // for bars is 67 * 1.125 + 2 = 77.375 mm wide, which leaves 1 mm at either side, and it runs
    // from 45 to 50.5 mm below the origin, inside the 60 mm that are rendered.
    const QPointF origin = PdfPrinter::originMm();
    const double y0 = origin.y() + 46, firstLeft = origin.x() + 7;
    QString error;
    const testsupport::Raster page = testsupport::pdfRaster(dir.filePath(QStringLiteral("label.pdf")), 600,
                                                            QRectF(0, origin.y(), 120, 60), &error);
    ASSERT_FALSE(page.image.isNull()) << error.toStdString();
    const auto bars = testsupport::darkBars(page, QRectF(firstLeft - 1, y0 - 1, 67 * 1.125 + 2, 5.5));
    EXPECT_EQ(testsupport::readCustomerBarcode(testsupport::classifyBars(bars, y0, 0.1)),
              QStringLiteral("10000131-3-2-503"));
}

TEST_F(AddressAssistWindow, TheCommandIsInTheEditMenuWithCtrlB) {
    QAction* command = barcodeCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("バーコードを住所から作成(&B)"));
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    auto* edit = window.form().findChild<QMenu*>(QStringLiteral("menuEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), QStringLiteral("編集(&E)"));
    EXPECT_TRUE(edit->actions().contains(command));
}

// 100-0000 stands for the whole of 千代田区 and so names no town to derive from. The word "typed" is
// there to show that a refused command does not touch the box.
TEST_F(AddressAssistWindow, WhatCannotBeDerivedIsSaidAndTheBoxStaysAsItWas) {
    text1(4)->setText(QStringLiteral("100-0000"));
    text1(5)->setText(QStringLiteral("東京都千代田区霞が関1-3-2"));
    text1(10)->setText(QStringLiteral("typed"));
    window.messages.then(Answer::Ok);
    barcodeCommand()->trigger();
    EXPECT_EQ(text1(10)->text(), QStringLiteral("typed"));
    ASSERT_EQ(window.messages.shown().size(), 1u);
    EXPECT_EQ(window.messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_TRUE(window.messages.shown()[0].text.startsWith(
        QStringLiteral("郵便番号 100-0000 は東京都千代田区の全体")));
}

// The address stops at the ward, without 霞が関, and the numbers stand in the next box. The data is
// still made, 1000013 and 1-3-2, so the message is an Information and not an Exclamation as for a
// refusal.
TEST_F(AddressAssistWindow, ATownNameNotFoundIsSaidAfterTheBoxIsFilled) {
    text1(4)->setText(QStringLiteral("100-0013"));
    text1(5)->setText(QStringLiteral("東京都千代田区"));
    text1(6)->setText(QStringLiteral("1-3-2"));
    window.messages.then(Answer::Ok);
    barcodeCommand()->trigger();
    EXPECT_EQ(text1(10)->text(), QStringLiteral("10000131-3-2"));
    ASSERT_EQ(window.messages.shown().size(), 1u);
    EXPECT_EQ(window.messages.shown()[0].icon, Icon::Information);
    EXPECT_TRUE(
        window.messages.shown()[0].text.contains(QStringLiteral("町域名（霞が関）が見つかりませんでした")));
}

TEST_F(AddressAssistWindow, SeveralCandidatesOfferAListAndEscLeavesTheBoxEmpty) {
    QStringList offered;
    whenModalOpens([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("List1"));
        // If the list is missing the loop is skipped, but Esc is still sent; the dialog closes and
        // the comparison below fails instead of the test hanging.
        for (int row = 0; list && row < list->count(); ++row) {
            offered << list->item(row)->text();
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    typePostalCode(QStringLiteral("003-0022"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("北海道札幌市白石区南郷通"),
                                    QStringLiteral("北海道札幌市白石区南郷通南")}));
    EXPECT_TRUE(text1(5)->text().isEmpty());
    // Leaving the box again with the same code does not ask again.
    text1(4)->setFocus();
    // The code is unchanged since the list was dismissed, which is what keeps the list from
    // opening a second time.
    QTest::keyClick(text1(4), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(text1(5)->text().isEmpty());
}

// A screen reader hears the list by the code it offers addresses for.
TEST_F(AddressAssistWindow, TheCandidateListIsNamed) {
    whenModalOpens([](QWidget* dialog) {
        testsupport::expectEveryControlNamed(*dialog);
        EXPECT_EQ(testsupport::accessibleName(dialog->findChild<QListWidget*>(QStringLiteral("List1"))),
                  QStringLiteral("郵便番号 003-0022 の住所の候補"));
        // Without Esc the dialog would stay open and typePostalCode() would not return.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    typePostalCode(QStringLiteral("003-0022"));
}

// Down moves from the first candidate to the second, 南郷通南, and Return takes it. The code is typed
// in full-width digits without a hyphen, and must find the same towns as 003-0022.
TEST_F(AddressAssistWindow, TheChosenCandidateFillsTheBox) {
    whenModalOpens([](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("List1"));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    typePostalCode(QStringLiteral("００３００２２"));
    EXPECT_EQ(text1(5)->text(), QStringLiteral("北海道札幌市白石区南郷通南"));
}

TEST_F(AddressAssistWindow, AnOfficeCodeFillsItsAddressAndATypedAddressStays) {
    typePostalCode(QStringLiteral("1008792"));
    // The expected text keeps the full-width digits and the minus signs (U+2212), which differ
    // from the ASCII hyphen.
    EXPECT_EQ(text1(5)->text(), QStringLiteral("東京都千代田区大手町２\u2212３\u2212１"));

    // Emptied because a commit adds to the text already there. 100-0013 would fill in 霞が関 if the
    // address box were empty, so this shows that the user's own text wins.
    text1(4)->clear();
    text1(5)->setText(QStringLiteral("自分で書いた住所"));
    typePostalCode(QStringLiteral("100-0013"));
    EXPECT_EQ(text1(5)->text(), QStringLiteral("自分で書いた住所"));
    EXPECT_TRUE(window.messages.shown().empty());
}

TEST_F(AddressAssistWindow, TheAboutBoxNamesTheDictionaryAndItsDate) {
    auto* about = window.form().findChild<QAction*>(QStringLiteral("actionAbout"));
    ASSERT_NE(about, nullptr);
    window.messages.then(Answer::Ok);
    about->trigger();
    ASSERT_EQ(window.messages.shown().size(), 1u);
    const QString text = window.messages.shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("skkdic-extra"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("パブリックドメイン")));
    // Path, date and number of entries are matched as one string, so a change to the fixture
    // file's date or towns needs a change here.
    EXPECT_TRUE(text.contains(PostalFolders::fixture(QStringLiteral("system/skk/SKK-JISYO.zipcode")) +
                              QStringLiteral("　2022年5月4日版　42件"))) // the fixture's towns
        << text.toStdString();
}

// A plain TEST, because the fixture class sets up a system dictionary; here neither folder is
// given, and the window is prepared by hand in the same order.
TEST(AddressAssistWithoutDictionary, LeavingTheCodeSaysNothingAndCtrlBSaysWhy) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    PostalFolders folders{QString(), QString()};
    QTemporaryDir dir;
    PdfPrinter printer(dir.filePath(QStringLiteral("label.pdf")));
    testsupport::PrintingWindow window(printer);
    QWidget* form = window.edit("Text1(4)")->window();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    window.edit("Text1(4)")->setFocus();
    QTest::keyClicks(window.edit("Text1(4)"), QStringLiteral("100-0013"));
    QTest::keyClick(window.edit("Text1(4)"), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.edit("Text1(5)")->text().isEmpty());
    EXPECT_TRUE(window.messages.shown().empty());

    // Queued only now: a box during the silent part above would have found an empty script and
    // failed the test.
    window.messages.then(Answer::Ok);
    window.form().findChild<QAction*>(QStringLiteral("actionBarcodeFromAddress"))->trigger();
    ASSERT_EQ(window.messages.shown().size(), 1u);
    EXPECT_TRUE(window.messages.shown()[0].text.contains(QStringLiteral("skkdic-extra")));
    EXPECT_TRUE(window.edit("Text1(10)")->text().isEmpty());
}

// A piece of the dictionary in the user's folder: the About box says it may be cut, and so does the
// message for a code past the cut, which the whole system file knows.
TEST(AddressAssistWithACutCopy, TheAboutBoxAndACodeNotFoundSaySo) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    QFile system(PostalFolders::fixture(QStringLiteral("system/skk/SKK-JISYO.zipcode")));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    const QByteArray whole = system.readAll();
    QTemporaryDir user;
    // QFile::open() creates the file but not the folder it lies in.
    ASSERT_TRUE(QDir(user.path()).mkpath(QStringLiteral("skk")));
    QFile cut(user.filePath(QStringLiteral("skk/SKK-JISYO.zipcode")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Keeps everything up to and including the line break before the entry 1000301, so the copy
    // ends on a whole line and the break alone does not give the cut away.
    cut.write(whole.left(whole.indexOf("\n1000301") + 1));
    // Closing writes out the buffered data before the window looks for a dictionary.
    cut.close();
    // The whole system file is on offer too, yet the messages below must name the cut copy: the
    // user's folder goes before the system's.
    PostalFolders folders(user.path(), PostalFolders::fixture(QStringLiteral("system")));
    QTemporaryDir dir;
    PdfPrinter printer(dir.filePath(QStringLiteral("label.pdf")));
    testsupport::PrintingWindow window(printer);
    const QString doubt =
        QStringLiteral("使っている郵便番号辞書「%1」は、").arg(QDir::toNativeSeparators(cut.fileName()));

    // Two answers, used in order: the first for the About box, the second for the barcode command.
    window.messages.then(Answer::Ok).then(Answer::Ok);
    window.form().findChild<QAction*>(QStringLiteral("actionAbout"))->trigger();
    window.edit("Text1(4)")->setText(QStringLiteral("415-0021"));
    window.edit("Text1(5)")->setText(QStringLiteral("静岡県下田市一丁目5-18"));
    window.form().findChild<QAction*>(QStringLiteral("actionBarcodeFromAddress"))->trigger();
    ASSERT_EQ(window.messages.shown().size(), 2u);
    EXPECT_TRUE(window.messages.shown()[0].text.contains(doubt))
        << window.messages.shown()[0].text.toStdString();
    EXPECT_TRUE(window.messages.shown()[0].text.contains(QStringLiteral("途中で切れているおそれがあります")));
    // The doubt about the copy follows directly on the sentence that the code is not in the
    // dictionary, after a carriage return.
    EXPECT_TRUE(window.messages.shown()[1].text.startsWith(
        QStringLiteral("郵便番号 415-0021 は郵便番号辞書にありません。\r") + doubt))
        << window.messages.shown()[1].text.toStdString();
}

} // namespace
