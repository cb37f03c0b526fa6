// What a screen reader hears of Quillet's window and its dialogs, read through Qt's
// accessibility interface on the real window: every control that takes the focus has a name, at
// every kind of step and in every dialog of the menu.
#include "Form1Fixture.h"

#include "AccessibleNames.h"
#include "NextDialog.h"

#include "Steps.h"
#include "TitleSets.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

using testsupport::accessibleDescription;
using testsupport::accessibleName;
using testsupport::controlName;

namespace {

class Accessibility : public testsupport::Form1Fixture {};

TEST_F(Accessibility, EveryControlOfEachKindOfStepIsNamed) {
    start();
    for (int step : {0, 6, 15, 17, 23}) {
        SCOPED_TRACE(step);
        okUntil(step);
        testsupport::expectEveryControlNamed(*form);
    }
}

// The answer box by what the step asks, without the spacing of the looks; the prompt as its
// description.
TEST_F(Accessibility, TheAnswerBoxIsNamedByTheStepsPrompt) {
    start();
    EXPECT_EQ(accessibleName(line(QStringLiteral("Text1(0)"))), QStringLiteral("ソフト名"));
    EXPECT_EQ(accessibleDescription(line(QStringLiteral("Text1(0)"))),
              QStringLiteral("【ソフト名】を入力してください。"));
    okUntil(8);
    EXPECT_EQ(accessibleName(line(QStringLiteral("Text1(0)"))), QStringLiteral("開発環境 CPU"));
    okUntil(19);
    EXPECT_EQ(accessibleName(multi(QStringLiteral("Text1(1)"))), QStringLiteral("インストールの方法"));
    okUntil(23);
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"Text2(0)", "氏名"},
        {"Text2(2)", "住所"},
        {"Text2(4)", "郵便貯金 番号"},
        {"Text2(6)", "銀行振込"},
        {"Check2(0)", "使用方法は別のファイル"},
        {"Drive1", "保存先のドライブ"},
        {"Dir1", "保存先のフォルダ"},
        {"Command1", "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(controlName(child<QWidget>(QString::fromLatin1(c.control))).toStdString(), c.name);
    }
    EXPECT_EQ(accessibleDescription(child<QWidget>(QStringLiteral("Text2(6)"))),
              QStringLiteral("氏名・フリガナまですべて記入"));
}

// The dialogs of the menu: each command whose caption ends in "…" opens one, and each is checked
// as it comes, so that a dialog added to the menu is checked too.
TEST_F(Accessibility, EveryDialogOfTheMenuNamesItsControls) {
    preset("TD(0)", "Title \U0001F600");
    preset(docwizard::TitleSets::groupOf(QStringLiteral("A")) + QStringLiteral("/TD(0)"), "A's title");
    start();
    okUntil(docwizard::kLastStep);
    int dialogs = 0;
    for (QAction* action : form->findChildren<QAction*>()) {
        if (!action->text().endsWith(u'…') || !action->isEnabled()) {
            continue;
        }
        SCOPED_TRACE(action->text().toStdString());
        bool seen = false;
        testsupport::whenDialogOpens([&](QDialog& dialog) {
            seen = true;
            testsupport::expectEveryControlNamed(dialog);
        });
        action->trigger();
        EXPECT_TRUE(seen);
        dialogs += seen ? 1 : 0;
    }
    EXPECT_GE(dialogs, 3) << "別名で保存, 開く, 削除 at least";
    // The preview, with the list of answers to mend that a character Shift_JIS lacks brings.
    bool previewed = false;
    testsupport::whenDialogOpens([&](QDialog& dialog) {
        previewed = true;
        EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("places")), nullptr);
        testsupport::expectEveryControlNamed(dialog);
    });
    child<QAction>(QStringLiteral("actionPreview"))->trigger();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
