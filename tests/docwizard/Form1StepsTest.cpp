/*
 * Walks the wizard through steps 0 to 23 and checks its layout, prompts and focus, what each OK
 * writes, and what happens when the settings are damaged or cannot be saved. The tests rest on one
 * cycle: a step offers the stored answer, OK puts the text of the box into the answer table and
 * the store, and the next step appears. Some tests use the fixture's form, others build a window
 * of their own over a substitute store. Those on damaged settings write the file before start(),
 * so that the form meets it on opening.
 */
#include "FileSizeLimit.h"
#include "Form1Fixture.h"
#include "ReadFile.h"
#include "SmallFileSystem.h"
#include "WindowFonts.h"

#include "Steps.h"

#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <system_error>

using testsupport::Form1Fixture;

namespace {

using Wizard = Form1Fixture;

// The answers of a first run: one per step, multi-line from step 17.
QString answerFor(int step) {
    // The texts are made to show any trimming: the one-line answer ends in a blank, the multi-line
    // one has a full-width space, a no-break space, a blank and a closing \r\n. The step number in
    // each makes an answer that turns up at the wrong step visible.
    if (step >= docwizard::kFirstMultiLineStep) {
        return QString::fromUtf8("手順%1の一行目\r\n　二行目\u00a0 \r\n").arg(step);
    }
    return QString::fromUtf8("答え%1 ").arg(step);
}

// The window as designed, in twips (15 to a logical pixel): place, caption, font, and whether the
// control is visible at start. Label1 sizes itself to its caption, so only its font is fixed.
TEST_F(Wizard, EveryControlStandsWhereDesignedWithItsCaptionAndFont) {
    start();
    // The designed area is the client area below the menu bar; the window holds both exactly.
    const QWidget* client = child<QWidget>(QStringLiteral("client"));
    // 6915 / 15 by 6570 / 15 is 461 by 438 logical pixels.
    EXPECT_EQ(client->size(), QSize(6915 / 15, 6570 / 15));
    form->show(); // the menu bar takes its height when the window is laid out
    // The height of the menu bar depends on style and font, so it is read from the widget instead
    // of being fixed here.
    EXPECT_EQ(form->size(), QSize(client->width(), client->height() + form->menuBar()->height()));
    EXPECT_EQ(client->y(), form->menuBar()->height());
    // Equal minimum and maximum sizes keep the user from resizing the window, which the fixed
    // places below depend on.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillet"));
    const QString gothic = QString::fromUtf8("ＭＳ Ｐゴシック");
    // Every twip value here is a multiple of 15, so the integer division below loses nothing:
    // Command1 at 5400, 6000 stands at pixel 360, 400.
    const struct {
        const char* name;
        int left, top, width, height;
        const char* caption; // nullptr: no caption to check
        double points;       // 0: the form's font
        bool visible;
    } controls[] = {
        {"Label2(0)", 1920, 6000, 1695, 495, "0", 20.25, true},
        {"Label2(1)", 3600, 6000, 1695, 495, "/23", 20.25, true},
        {"Text1(0)", 0, 1560, 6735, 495, nullptr, 14.25, true},
        {"Text1(1)", 0, 1560, 6735, 4335, nullptr, 14.25, false},
        {"Check1(0)", 0, 1560, 3015, 375, "銀行振込", 0, false},
        {"Check1(1)", 0, 1920, 3015, 375, "小為替", 0, false},
        {"Check1(2)", 0, 2280, 3015, 375, "図書券", 0, false},
        {"Check1(3)", 0, 2640, 3015, 375, "郵便貯金振込", 0, false},
        {"Check1(4)", 0, 3000, 3015, 375, "NIFTY-Serve SW", 0, false},
        {"Check1(5)", 0, 3360, 3015, 375, "現金書留", 0, false},
        {"Command1", 5400, 6000, 1215, 495, "&OK", 0, true},
        {"Check2(0)", 0, 1080, 2895, 375, "使用方法は別のファイル", 0, false},
        {"Check2(1)", 0, 1440, 2895, 375, "履歴は別のファイル", 0, false},
        {"Check2(2)", 0, 1800, 2895, 375, "登録の記入形式を書く", 0, false},
        {"Check2(3)", 0, 2160, 2895, 375, "ホームページを書く", 0, false},
        {"Label3(7)", 0, 2760, 2535, 255, "保存先", 0, false},
        {"Drive1", 0, 3000, 2895, 300, nullptr, 0, false},
        {"Dir1", 0, 3360, 2895, 2340, nullptr, 0, false},
        {"Label3(3)", 3000, 1080, 1575, 255, "氏名（必要）", 0, false},
        {"Text2(0)", 3000, 1320, 1575, 375, nullptr, 0, false},
        {"Label3(4)", 4680, 1080, 1575, 255, "フリガナ", 0, false},
        {"Text2(1)", 4680, 1320, 1575, 375, nullptr, 0, false},
        {"Label3(0)", 3000, 1800, 3375, 255, "住所（必要）", 0, false},
        {"Text2(2)", 3000, 2040, 3255, 1215, nullptr, 0, false},
        {"Label3(1)", 3000, 3360, 1575, 255, "郵便貯金 口座記号", 0, false},
        {"Text2(3)", 3000, 3600, 1575, 375, nullptr, 0, false},
        {"Label3(2)", 4680, 3360, 1575, 255, "番号", 0, false},
        {"Text2(4)", 4680, 3600, 1575, 375, nullptr, 0, false},
        {"Label3(5)", 3000, 4080, 3255, 255, "NIFTY-Serve SW番号", 0, false},
        {"Text2(5)", 3000, 4320, 3255, 375, nullptr, 0, false},
        {"Label3(6)", 3000, 4800, 3375, 255, "銀行振込（氏名・フリガナまですべて記入）", 0, false},
        {"Text2(6)", 3000, 5040, 3255, 855, nullptr, 0, false},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        const QWidget* widget = child<QWidget>(QString::fromUtf8(c.name));
        ASSERT_NE(widget, nullptr);
        // geometry() is relative to the parent, so the places compared next hold only for direct
        // children of the client area.
        EXPECT_EQ(widget->parentWidget(), client);
        EXPECT_EQ(widget->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
        EXPECT_EQ(widget->isVisibleTo(form.get()), c.visible);
        if (c.caption) {
            // Labels, check boxes and the button share no base class with a text() method, but
            // each has the Qt property "text", so the caption is read by that name.
            const QString caption = widget->property("text").toString();
            EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        }
        if (c.points > 0) {
            // Only the first family is compared, as fallback fonts may follow it in the list.
            EXPECT_EQ(widget->font().families().value(0), gothic);
            EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), c.points);
        }
    }
    const QLabel* prompt = label("Label1");
    EXPECT_EQ(prompt->text(), shown(docwizard::stepPrompt(0)));
    EXPECT_EQ(prompt->font().families().value(0), gothic);
    EXPECT_DOUBLE_EQ(prompt->font().pointSizeF(), 15.75);
    // alignment() also carries the vertical flags; the mask leaves only the horizontal ones to
    // compare.
    EXPECT_EQ(prompt->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(label("Label2(0)")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// Under a non-Japanese locale (CTest runs these tests under LANG=C.UTF-8) every control, the
// final-settings panel and the folder list among them, is drawn in the Japanese stand-in.
TEST_F(Wizard, EveryControlIsDrawnInTheJapaneseFontWhateverTheLocale) {
    start();
    testsupport::expectEveryWidgetInJapaneseFont(*form);
}

TEST_F(Wizard, AFirstRunOnAnEmptyStoreShowsEveryStepWithEmptyBoxes) {
    start();
    QLineEdit* text0 = line("Text1(0)");
    QPlainTextEdit* text1 = multi("Text1(1)");
    for (int step = 0; step <= docwizard::kLastStep; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        ASSERT_EQ(form->stepIndex(), step);
        EXPECT_EQ(label("Label1")->text(), shown(docwizard::stepPrompt(step)));
        EXPECT_EQ(label("Label2(0)")->text(), QString::number(step));
        EXPECT_EQ(label("Label2(1)")->text(), QStringLiteral("/23"));
        for (int i = 0; i < 6; ++i) {
            // The six check boxes belong to step 15 alone. The one-line box serves steps 0 to 16
            // and the multi-line box steps 17 to 22; at step 23 both are hidden.
            EXPECT_EQ(check("Check1", i)->isVisibleTo(form.get()), step == 15);
            EXPECT_FALSE(check("Check1", i)->isChecked());
        }
        EXPECT_EQ(text0->isVisibleTo(form.get()), step <= 16);
        EXPECT_EQ(text1->isVisibleTo(form.get()), step >= 17 && step <= 22);
        // At step 15 the one-line box moves down from pixel 104 to 272, below the check boxes, the
        // last of which ends at 3360 + 375 = 3735 twips, or pixel 249.
        EXPECT_EQ(text0->y(), step == 15 ? 4080 / 15 : 1560 / 15);
        EXPECT_EQ(check("Check2", 0)->isVisibleTo(form.get()), step == 23);
        // No OK at the last step, where it would save the panel and start the output run.
        if (step < docwizard::kLastStep) {
            EXPECT_TRUE(inputText().isEmpty());
            ok();
        }
    }
    // Every step saved its (empty) answer under its key; step 15 under its two keys only.
    std::map<QString, QString> expected;
    // Gives 22 plain keys and the two of step 15, 24 in all. Because the whole map is compared,
    // the test also shows that merely reaching the panel saves none of its keys.
    for (int k = 0; k <= 22; ++k) {
        if (k != 15) {
            expected[docwizard::answerKey(k)] = QString();
        }
    }
    expected["TD(15)_1"] = "000000";
    expected["TD(15)_2"] = QString();
    EXPECT_EQ(storeContents(), expected);
    EXPECT_TRUE(messages.shown().empty());
}

// The second run presses OK on untouched boxes, so every answer goes from the store into a widget
// and back. A line break or blank changed on the way would make the two store contents differ.
TEST_F(Wizard, ASecondRunOffersEveryEarlierAnswerAndLeavesTheStoreUnchanged) {
    start();
    for (int step = 0; step <= 22; ++step) {
        type(answerFor(step));
        if (step == 15) {
            check("Check1", 1)->setChecked(true);
            check("Check1", 3)->setChecked(true);
        }
        ok();
    }
    for (int step = 0; step <= 22; ++step) {
        EXPECT_EQ(form->answers().TD[step], answerFor(step)) << step;
    }
    const auto afterFirstRun = storeContents();
    EXPECT_EQ(afterFirstRun.at("TD(17)"), answerFor(17));
    // One digit for each box from the left: boxes 1 and 3 checked give "010100".
    EXPECT_EQ(afterFirstRun.at("TD(15)_1"), "010100");

    start();
    for (int step = 0; step <= 22; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        EXPECT_EQ(inputText(), answerFor(step));
        if (step == 15) {
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(check("Check1", i)->isChecked(), i == 1 || i == 3) << i;
            }
        }
        ok();
    }
    EXPECT_EQ(form->stepIndex(), 23);
    EXPECT_EQ(storeContents(), afterFirstRun);
    for (int step = 0; step <= 22; ++step) {
        EXPECT_EQ(form->answers().TD[step], answerFor(step)) << step;
    }
    EXPECT_EQ(form->answers().PaymentFlags, (std::array<int, 6>{0, 1, 0, 1, 0, 0}));
}

TEST_F(Wizard, OnlyTheStepsPassedInThisRunAreInTheAnswerTable) {
    for (int k = 0; k <= 29; ++k) {
        preset(docwizard::answerKey(k), "stored");
    }
    start();
    okUntil(3);
    for (int k = 0; k <= 30; ++k) {
        // The store fills the box, but an answer enters the table only by the OK of its step.
        // After okUntil(3), TD[0] to TD[2] are set, while the answer of step 3 is in the box and
        // not yet in the table.
        EXPECT_EQ(form->answers().TD[k], k < 3 ? QStringLiteral("stored") : QString()) << k;
    }
    EXPECT_EQ(inputText(), QStringLiteral("stored"));
}

// A string shorter than six characters clears all the boxes, whereas a short option string on the
// final panel checks all of its own. From six characters on, each place stands for itself: "1
// x011" gives on, off, off, off, on, on.
TEST_F(Wizard, StepFifteenReadsItsDigitStringAsAWhole) {
    struct Case {
        const char* stored; // "TD(15)_1"; nullptr: absent
        std::array<bool, 6> checked;
    } cases[] = {
        {nullptr, {false, false, false, false, false, false}},
        {"1", {false, false, false, false, false, false}},
        {"11111", {false, false, false, false, false, false}}, // short: all clear, not padded
        {"1010101", {true, false, true, false, true, false}},  // the seventh character is ignored
        {"111111", {true, true, true, true, true, true}},
        {"1 x011", {true, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // Removes what the OKs of the round before have saved, so that each row meets only its own
        // values.
        clearStore();
        if (c.stored) {
            preset("TD(15)_1", c.stored);
        }
        preset("TD(15)_2", QString::fromUtf8("／郵便振替"));
        start();
        okUntil(15);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(check("Check1", i)->isChecked(), c.checked[i]) << i;
            // The boxes stand 360 twips apart: box 5 is at 1560 + 5 * 360 = 3360, which is pixel
            // 224.
            EXPECT_EQ(check("Check1", i)->geometry(), QRect(0, (1560 + 360 * i) / 15, 3015 / 15, 375 / 15));
        }
        EXPECT_EQ(line("Text1(0)")->text(), QString::fromUtf8("／郵便振替"));
        // The form goes before the next round empties the store under it.
        form.reset();
    }
}

TEST_F(Wizard, LeavingStepFifteenSavesTheSixDigitsAndTheText) {
    // Gives step 16 a text of its own, so that the last check can tell it from text left over in
    // the box, which both steps share.
    preset("TD(16)", QString::fromUtf8("転載自由"));
    start();
    okUntil(15);
    check("Check1", 0)->setChecked(true);
    check("Check1", 5)->setChecked(true);
    type(QString::fromUtf8("／郵便振替／クレジット"));
    ok();
    const auto saved = storeContents();
    EXPECT_EQ(saved.at("TD(15)_1"), "100001");
    EXPECT_EQ(saved.at("TD(15)_2"), QString::fromUtf8("／郵便振替／クレジット"));
    // The store parts step 15 into digits and text under two keys and has no plain TD(15). In
    // memory the digits are in PaymentFlags and the text is in TD[15].
    EXPECT_EQ(saved.count("TD(15)"), 0u);
    EXPECT_EQ(form->answers().PaymentFlags, (std::array<int, 6>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(form->answers().TD[15], QString::fromUtf8("／郵便振替／クレジット"));
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(check("Check1", i)->isVisibleTo(form.get()));
    }
    // The box has to return to its usual place after the check boxes are gone.
    EXPECT_EQ(line("Text1(0)")->y(), 1560 / 15);
    EXPECT_EQ(line("Text1(0)")->text(), QString::fromUtf8("転載自由"));
}

TEST_F(Wizard, EnterInTheOneLineBoxIsOkAndInTheMultiLineBoxBreaksTheLine) {
    start();
    form->show();
    QTest::keyClicks(line("Text1(0)"), QStringLiteral("Soft"));
    QTest::keyClick(line("Text1(0)"), Qt::Key_Return);
    EXPECT_EQ(form->stepIndex(), 1);
    EXPECT_EQ(form->answers().TD[0], QStringLiteral("Soft"));
    okUntil(17);
    QPlainTextEdit* box = multi("Text1(1)");
    QTest::keyClicks(box, QStringLiteral("one"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("two"));
    QTest::keyClick(box, Qt::Key_Return);
    // Two Returns have been typed by now, and the step is unchanged, so neither of them pressed
    // OK.
    EXPECT_EQ(form->stepIndex(), 17);
    ok();
    // The box keeps its lines parted by \n; the answer has \r\n both in the table and in the
    // store, and the closing line break is kept.
    EXPECT_EQ(form->answers().TD[17], QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(storeContents().at("TD(17)"), QStringLiteral("one\r\ntwo\r\n"));
}

TEST_F(Wizard, AfterEachStepTheNewBoxHasTheFocusWithItsTextSelected) {
    for (int k = 0; k <= 22; ++k) {
        // The text of step 15 is stored under its second key, so a preset of plain TD(15) would
        // leave its box empty.
        preset(k == 15 ? QStringLiteral("TD(15)_2") : docwizard::answerKey(k), answerFor(k));
    }
    // TD(23) is shown in Text2(0), the first box to have the focus on the panel.
    preset("TD(23)", "name");
    start();
    form->show();
    QApplication::setActiveWindow(form.get());
    // Without an active window QApplication::focusWidget() is null, and each focus check below
    // would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (int step = 0; step <= 23; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        QWidget* focused = QApplication::focusWidget();
        if (step <= 16) {
            EXPECT_EQ(focused, line("Text1(0)"));
            // The whole answer is selected, so typing replaces it while a plain OK keeps it.
            EXPECT_EQ(line("Text1(0)")->selectedText(), answerFor(step));
        } else if (step <= 22) {
            EXPECT_EQ(focused, multi("Text1(1)"));
            // QTextCursor marks the line breaks of a selection with the paragraph separator U+2029
            // instead of \n, so they are turned into \r\n before the comparison.
            EXPECT_EQ(multi("Text1(1)")
                          ->textCursor()
                          .selectedText()
                          .replace(QChar::ParagraphSeparator, QLatin1String("\r\n")),
                      answerFor(step));
        } else {
            EXPECT_EQ(focused, line("Text2(0)"));
            EXPECT_EQ(line("Text2(0)")->selectedText(), QStringLiteral("name"));
        }
        if (step < 23) {
            ok();
        }
    }
}

TEST_F(Wizard, ThePromptIsNeverCutAndStaysInsideTheWindow) {
    start();
    QLabel* prompt = label("Label1");
    const QRect client = child<QWidget>(QStringLiteral("client"))->rect();
    for (int step = 0; step <= 23; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        EXPECT_TRUE(client.contains(prompt->geometry()));
        // sizeHint() is the room the prompt needs in its present font; a smaller label would cut
        // the text.
        EXPECT_GE(prompt->width(), prompt->sizeHint().width());
        EXPECT_GE(prompt->height(), prompt->sizeHint().height());
        EXPECT_EQ(prompt->y(), 0);
        if (step < 23) {
            ok();
        }
    }
    // A long progress caption wraps inside the window rather than running off it.
    form->showProgress(QStringLiteral("/a/very/long/folder/name/that/goes/on/and/on/for/a/while/ReadMe.txt\r"
                                      "に書き込み実行中"));
    EXPECT_TRUE(client.contains(prompt->geometry()));
    // Progress captions are set in 12 points, smaller than the 15.75 of the step prompts.
    EXPECT_DOUBLE_EQ(prompt->font().pointSizeF(), 12);
    // The \r of the caption is shown as \n. Everything after the first \n is the second line, so
    // the check also shows that wrapping the long path puts no line breaks into the text itself.
    EXPECT_EQ(prompt->text().section(QLatin1Char('\n'), 1), QString::fromUtf8("に書き込み実行中"));
}

TEST_F(Wizard, ClosingTheWindowLosesOnlyTheTextOfTheCurrentStep) {
    start();
    for (int step = 0; step < 5; ++step) {
        type(answerFor(step));
        ok();
    }
    type(QStringLiteral("typed but not confirmed"));
    form->close();
    const auto saved = storeContents();
    // Step 5 was never confirmed, so its key does not exist at all; it is not there with an empty
    // value.
    EXPECT_EQ(saved.count("TD(5)"), 0u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(saved.at(docwizard::answerKey(k)), answerFor(k));
    }
    EXPECT_TRUE(messages.shown().empty());
}

// A store whose saves fail, as a full or read-only disk would make them.
class FailingStore final : public platform::SettingsStore {
public:
    // Every read finds nothing, so the window opens as on a first run and gets as far as the first
    // OK.
    QString get(const QString&) const override { return QString(); }
    bool contains(const QString&) const override { return false; }
    QStringList childKeys(const QString&) const override { return {}; }
    QStringList childGroups(const QString&) const override { return {}; }
    // Changes are taken without complaint. The failure appears only in the result of sync(), so
    // the window learns of it from there and nowhere else.
    void set(const QString&, const QString&) override {}
    void remove(const QString&) override {}
    platform::Result<> sync() override {
        return platform::Result<>::failure(QStringLiteral("設定を保存できません: disk full"));
    }
    void discardChanges() override {}
};

TEST_F(Wizard, AStoreThatCannotBeWrittenIsReportedAndEndsTheProgram) {
    FailingStore failing;
    // A window of its own on the failing store. The message boxes and the program end are the
    // fixture's, so what the window does with them can be checked here.
    docwizard::Form1 window(failing, messages, programEnd, drives);
    messages.then(platform::Answer::Ok);
    window.findChild<QPushButton*>("Command1")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    // The message of the failed result is shown unchanged, in a box with OK as its one button, and
    // the program ends after it.
    EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8("設定を保存できません: disk full"));
    EXPECT_EQ(messages.shown()[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Critical);
    EXPECT_TRUE(programEnd.ended());
}

} // namespace

namespace {

// Counts the writes of the store: every OK changes its keys and then writes them once.
class CountingStore final : public platform::SettingsStore {
public:
    explicit CountingStore(platform::SettingsStore& store) : m_store(store) {}
    QString get(const QString& key) const override { return m_store.get(key); }
    bool contains(const QString& key) const override { return m_store.contains(key); }
    QStringList childKeys(const QString& group) const override { return m_store.childKeys(group); }
    QStringList childGroups(const QString& group) const override { return m_store.childGroups(group); }
    void set(const QString& key, const QString& value) override {
        m_store.set(key, value);
        // Counts the values set since the last sync(), which brings it back to 0.
        ++pending;
    }
    void remove(const QString& key) override { m_store.remove(key); }
    platform::Result<> sync() override {
        ++syncs;
        pending = 0;
        return m_store.sync();
    }
    void discardChanges() override { m_store.discardChanges(); }
    int syncs = 0;
    int pending = 0;

private:
    // Held by reference, so the wrapped store has to live longer than this object.
    platform::SettingsStore& m_store;
};

TEST_F(Wizard, EveryOkWritesTheStoreOnceWithAllItsKeys) {
    platform::QSettingsStore real(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    CountingStore counting(real);
    docwizard::Form1 window(counting, messages, programEnd, drives);
    auto* button = window.findChild<QPushButton*>("Command1");
    for (int step = 0; step < 23; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // Counted anew for each OK, so writes made while the window opened or at earlier steps do
        // not matter.
        counting.syncs = 0;
        button->click();
        EXPECT_EQ(counting.syncs, 1);
        // One sync() alone would not be enough: a key set after it would still be waiting and
        // would leave pending above 0.
        EXPECT_EQ(counting.pending, 0) << "every key of the OK is in that one write";
    }
    // At step 23 the panel's eight keys go in one write before the run (here refused: the
    // folder list's folder holds a ReadMe and the question is answered No).
    QFile readMe(QDir(workFolder).filePath(QStringLiteral("ReadMe.txt")));
    // The file may be empty, as its presence in the destination is what brings up the question.
    ASSERT_TRUE(readMe.open(QIODevice::WriteOnly));
    readMe.close();
    // No stops the run, but the panel has been saved by then, which the checks below confirm.
    messages.then(platform::Answer::No);
    counting.syncs = 0;
    button->click();
    EXPECT_EQ(counting.syncs, 1);
    EXPECT_EQ(counting.pending, 0);
    // The result is read through a separate QSettings object, so it is what was really written and
    // not what the store under test still remembers.
    const auto opened = platform::QSettingsStore::openNative("Vantoki", "Quillet");
    QSettings& raw = *opened;
    // The check boxes were never touched, so their default, all checked, is saved as four ones.
    EXPECT_EQ(raw.value("TD(30)").toString(), QStringLiteral("1111"));
    EXPECT_TRUE(raw.contains("TD(29)"));
}

TEST_F(Wizard, ADamagedStoreIsToldOnceAndTheAnswersItHeldAreOffered) {
#ifdef _WIN32
    GTEST_SKIP() << "the store is the registry on Windows, which has no file to damage";
#endif
    // QSettings itself is asked for the path, as it depends on the user's environment.
    const QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vantoki", "Quillet").fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // In keys QSettings writes the brackets as %28 and %29, so the first entry is TD(0). The
    // damage is the last line, a group name without its closing bracket.
    damaged.write("[General]\nTD%280%29=stored name\nTD%281%29=FW01\n[Titles\n");
    damaged.close();
    messages.then(platform::Answer::Ok);
    start();
    EXPECT_TRUE(messages.shown().empty()) << "told over the window, once it is up";
    form->show();
    // The box is opened from the event loop after the window is shown, so the test has to wait for
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(
        messages.shown()[0].text.startsWith(QString::fromUtf8("設定ファイルの形式が正しくありません: ")));
    EXPECT_EQ(messages.shown()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(inputText(), QStringLiteral("stored name"));
    for (int step = 0; step < 5; ++step) {
        ok();
    }
    // Showing the window a second time must not bring up the message again.
    form->hide();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown().size(), 1u) << "told once; every later save succeeds";
    EXPECT_FALSE(programEnd.ended());
    // The OKs have written the file anew: opened afresh it has no format error, and TD(1), which
    // stood in the damaged file, is still there.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).status(), QSettings::NoError);
    EXPECT_EQ(storeContents().at("TD(1)"), QStringLiteral("FW01"));
}

// A store with a damaged line (the later answers hidden behind it) or of binary garbage: told
// once over the window, naming the copy kept beside it; the first OK writes the store anew and
// Quillet goes on.
TEST_F(Wizard, AStoreNotReadWholeIsToldKeptAndTheFirstOkWritesItAnew) {
#ifdef _WIN32
    GTEST_SKIP() << "the store is the registry on Windows, which has no file to damage";
#endif
    struct Row {
        const char* what;
        // A QByteArray with its length given where needed, since the garbage has zero bytes in it
        // and a plain C string would end at the first of them.
        QByteArray text;
        const char* told;
    };
    const Row rows[] = {
        {"a damaged line", "[General]\nTD%280%29=stored name\\\nTD%281%29=FW01\n",
         "設定ファイルを最後まで読み取れませんでした（2行目の「TD(0)」が読めません）: "},
        {"binary garbage", QByteArray("\x7f\x45LF\x02\x01\x01\0\0\0=\xff\xff\n\x05\x06", 16),
         "設定ファイルが壊れています（1行目に文字でないバイトがあります）: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString file =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vantoki", "Quillet").fileName();
        // The whole folder is removed because each round leaves a copy of the damaged file there,
        // and the next round expects to find exactly one.
        QDir(QFileInfo(file).absolutePath()).removeRecursively();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(row.text);
        damaged.close();
        // Forgets the box of the round before, so that the count of one below holds for each row.
        messages.clear();
        messages.then(platform::Answer::Ok);
        start();
        form->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }));
        ASSERT_EQ(messages.shown().size(), 1u);
        const QString told = messages.shown()[0].text;
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(row.told) + file)) << told.toStdString();
        // The end of the copy's name varies, so the copy is found by a pattern.
        const QStringList copies =
            QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("Quillet.conf.damaged-*")});
        ASSERT_EQ(copies.size(), 1);
        const QString copy = QFileInfo(file).absoluteDir().filePath(copies[0]);
        EXPECT_TRUE(told.contains(QString::fromUtf8("元の設定ファイルは「%1」に残してあります。").arg(copy)))
            << told.toStdString();
        type(QStringLiteral("new name"));
        ok();
        form->hide();
        form->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.shown().size(), 1u) << "told once; the save succeeds";
        EXPECT_FALSE(programEnd.ended());
        // The copy still has every byte of the damaged file, although the OK has meanwhile written
        // a new store in its place.
        EXPECT_EQ(testsupport::readFile(copy), row.text);
        // A fresh store object reads the file from disk, which shows that the new file is whole
        // and holds the answer just confirmed.
        const platform::QSettingsStore reread(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        EXPECT_TRUE(reread.openStatus().ok()) << reread.openStatus().message().toStdString();
        EXPECT_EQ(reread.get(QStringLiteral("TD(0)")), QStringLiteral("new name"));
    }
}

#ifndef _WIN32 // a small file system of the test's own is made through Linux's mount namespaces
// An OK on a disk with 4 KB left for a store of 9 KB: the failure names the system's reason and
// Quillet ends, as after every failed OK, with the store on disk as it was before that OK, also
// after the event loop has run under the box.
TEST_F(Wizard, AnOkOnANearlyFullDiskSaysWhyAndLeavesTheStoreAsItWas) {
    const QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vantoki", "Quillet").fileName();
    const QString folder = QFileInfo(file).absolutePath();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The body runs apart from the test, on 64 KB of its own in place of the folder. It therefore
    // collects its findings in one string, which is checked after it has ended, and uses no
    // EXPECT_ of its own.
    const auto outcome = testsupport::runOnSmallFileSystem(folder, 64 << 10, [&] {
        {
            platform::QSettingsStore earlier(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
            for (int i = 0; i <= 30; ++i) {
                // 31 answers of 290 characters make 8990, the 9 KB of the store. The letters
                // differ from one answer to the next and begin again at 'a' with answer 26.
                earlier.set(QStringLiteral("TD(%1)").arg(i), QString(290, QChar(u'a' + i % 26)));
            }
            // The order matters: the store is saved while there is still room, and only then is
            // the disk filled until 4096 bytes are left.
            if (!earlier.sync() || !testsupport::fillLeaving(folder, 4096)) {
                return QStringLiteral("cannot prepare");
            }
        }
        const QByteArray before = testsupport::readFile(file);
        messages.then(platform::Answer::Ok);
        start();
        // 6000 characters alone are more than the 4096 bytes left, so this save cannot fit.
        type(QString(6000, u'z'));
        ok();
        // QSettings writes pending changes from the event loop by itself. Values left waiting
        // after the failed OK would be tried again here and could change the file.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QStringList report;
        for (const testsupport::ShownBox& box : messages.shown()) {
            report << box.text;
        }
        // The two flags follow the texts of the boxes, so the expected list of three entries also
        // shows that there was exactly one box.
        report << QString::number(programEnd.ended())
               << QString::number(testsupport::readFile(file) == before);
        // The form uses the store and so goes first; both go while the small file system is still
        // there.
        form.reset();
        store.reset();
        return testsupport::joinReport(report);
    });
    // No outcome means that the file system could not be set up, which says nothing about the
    // wizard, so the test is skipped and does not fail.
    if (!outcome) {
        GTEST_SKIP() << "no file system of its own can be made here";
    }
    ASSERT_TRUE(outcome->exitedNormally) << outcome->report.toStdString();
    // The reason is taken from the system's own text for ENOSPC, as its wording depends on the C
    // library and the locale. The two "1" entries say that the program ended and that the file was
    // unchanged.
    EXPECT_EQ(testsupport::splitReport(outcome->report),
              (QStringList{QString::fromUtf8("設定を保存できません（%1）: %2")
                               .arg(QString::fromLocal8Bit(std::generic_category().message(ENOSPC)), file),
                           QStringLiteral("1"), QStringLiteral("1")}))
        << outcome->report.toStdString();
}
#endif

// Answers have no length limit: a one-line box shows a long stored answer whole and saves it so.
TEST_F(Wizard, OneLineBoxesTakeAnswersOfAnyLength) {
    // QLineEdit by default cuts its text at 32767 characters. With 40003 characters the limit is
    // passed, and the "end" at the tail would be missing from a cut text.
    const QString longAnswer = QString(40000, QLatin1Char('a')) + QStringLiteral("end");
    preset("TD(0)", longAnswer);
    preset("TD(23)", longAnswer);
    start();
    EXPECT_EQ(inputText(), longAnswer);
    ok();
    EXPECT_EQ(storeContents().at("TD(0)"), longAnswer);
    okUntil(23);
    EXPECT_EQ(line(QStringLiteral("Text2(0)"))->text(), longAnswer);
    // The first and the last one-line box of the panel must have the same limit; Text2(5) is then
    // filled directly, as it has no stored answer here.
    EXPECT_EQ(line(QStringLiteral("Text2(5)"))->maxLength(), line(QStringLiteral("Text2(0)"))->maxLength());
    line(QStringLiteral("Text2(5)"))->setText(longAnswer);
    EXPECT_EQ(line(QStringLiteral("Text2(5)"))->text(), longAnswer);
}

} // namespace
