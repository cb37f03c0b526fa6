// What a screen reader hears of Rostera's window and its small dialogs, read through Qt's
// accessibility interface on the real window: every control that takes the focus has a name.
// (The dialog for labels on sheets is checked with its own tests.)
#include "RosteraWindow.h"

#include "AccessibleNames.h"
#include "NextDialog.h"

#include <QDialog>
#include <QTimer>

#include <functional>

using namespace userdb;
using namespace rosteratest;
using testsupport::accessibleDescription;
using testsupport::accessibleName;

namespace {

class Accessibility : public RosteraWindow {
protected:
    void SetUp() override { writeDataFile({record({{0, "U001"}}), record({{0, "U002"}})}); }
};

TEST_F(Accessibility, EveryControlOfTheRecordScreenIsNamedFromItsCaption) {
    start();
    testsupport::expectEveryControlNamed(*m_form);

    const struct {
        QWidget* control;
        const char* name;
    } cases[] = {
        {text1(0), "ユーザーID"},
        {text1(1), "フリガナ"},
        {text1(4), "郵便番号"},
        {text1(5), "住所1"},
        {text1(7), "Eメール"},
        {text1(10), "バーコード"},
        {check1(0), "フラグ 1"},
        {check1(53), "フラグ 54"},
        {text3(0), "フラグ 1 の名前"},
        {text3(53), "フラグ 54 の名前"},
        {control<QLineEdit>(QStringLiteral("Text2(0)")), "右に(mm)"},
        {control<QLineEdit>(QStringLiteral("Text2(1)")), "下に(mm)"},
        {command1(0), "登録"},
        {command1(5), "終了"},
        {bar(), "レコード 2 件中 1 件目"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(accessibleName(c.control).toStdString(), c.name);
    }
    EXPECT_FALSE(accessibleDescription(text1(10)).isEmpty());
}

// A flag is named by its caption as it stands, the caption box by the flag's number; the bar by
// the position the counter shows.
TEST_F(Accessibility, NamesFollowTheCaptionsAndThePosition) {
    start();
    text3(3)->setText(u("入金済み"));
    EXPECT_EQ(accessibleName(check1(3)), u("入金済み"));
    EXPECT_EQ(accessibleDescription(check1(3)), u("フラグ 4"));
    EXPECT_EQ(accessibleName(text3(3)), u("フラグ 4 の名前"));
    text3(3)->setText(u("  "));
    EXPECT_EQ(accessibleName(check1(3)), u("フラグ 4"));

    bar()->setValue(1);
    EXPECT_EQ(accessibleName(bar()), u("レコード 2 件中 2 件目"));
    QTest::keyClick(text1(0), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(accessibleName(bar()), u("レコード 3 件中 3 件目"));
}

TEST_F(Accessibility, TheFindAndGoToDialogsNameTheirControls) {
    start();
    QTest::keyClick(text1(0), Qt::Key_F, Qt::ControlModifier);
    auto* find = m_form->findChild<QDialog*>(QStringLiteral("FindDialog"));
    ASSERT_NE(find, nullptr);
    testsupport::expectEveryControlNamed(*find);
    EXPECT_EQ(accessibleName(find->findChild<QLineEdit*>(QStringLiteral("findText"))), u("検索する文字列"));
    find->hide();

    bool seen = false;
    testsupport::whenDialogOpens([&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("GoToRecordDialog"));
        testsupport::expectEveryControlNamed(dialog);
        EXPECT_EQ(accessibleName(dialog.findChild<QWidget*>(QStringLiteral("recordNumber"))),
                  u("レコード番号"));
    });
    action("actionGoToRecord")->trigger();
    EXPECT_TRUE(seen);
}

// The list of backups, once a save has made one.
TEST_F(Accessibility, TheBackupListIsNamed) {
    start();
    command1(1)->click(); // 保存 keeps the file it replaces
    bool seen = false;
    testsupport::whenDialogOpens([&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("BackupDialog"));
        testsupport::expectEveryControlNamed(dialog);
    });
    action("actionRestoreBackup")->trigger();
    EXPECT_TRUE(seen);
}

} // namespace
