// On Windows the data sets are shipped beside the programs, in "data" (Qt's last generic data
// folders there): the SKK postal dictionary in data/skk and gLabels' sheets in
// data/libglabels-3.0/templates, found through the same QStandardPaths search as on Linux. The
// Windows build puts them beside the suites as the package puts them beside the programs. Built
// and run only in the Windows build (under Wine in CI).
#include "Form1.h"
#include "labels/SheetTemplates.h"
#include "postal/PostalDictionary.h"

#include "PdfPrinter.h"
#include "PrintingWindow.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString besideTheProgram(const QString& path) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

TEST(WindowsDataSets, ThePostalDictionaryBesideTheProgramIsFoundAndRead) {
    userdb::PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"1000013");
    ASSERT_TRUE(entries.ok()) << entries.message().toStdString();
    ASSERT_FALSE(entries.value().empty());
    const std::vector<userdb::PostalDictionaryFile> files = dictionary.files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(QDir::cleanPath(files[0].path), besideTheProgram(QStringLiteral("data/skk/SKK-JISYO.zipcode")));
    EXPECT_EQ(QDir::cleanPath(files[1].path),
              besideTheProgram(QStringLiteral("data/skk/SKK-JISYO.office.zipcode")));
}

TEST(WindowsDataSets, TheLabelSheetsBesideTheProgramAreOffered) {
    const QStringList folders = userdb::sheetTemplateFolders();
    EXPECT_TRUE(folders.contains(besideTheProgram(QStringLiteral("data/libglabels-3.0/templates"))))
        << folders.join(QLatin1Char(';')).toStdString();
    const userdb::SheetDatabase database = userdb::readSheetTemplates(folders);
    EXPECT_GT(database.sheets.size(), 1000u) << "glabels-data's rectangular products";
    EXPECT_TRUE(std::any_of(database.sheets.begin(), database.sheets.end(),
                            [](const userdb::LabelSheet& sheet) {
                                return sheet.maker == QStringLiteral("Hisago") &&
                                       sheet.part == QStringLiteral("ELM008");
                            }))
        << "Hisago ELM008, the sheet of the README's picture";
}

// The real window, as a user on Windows types: the postal code fills the address from the
// dictionary beside the program.
TEST(WindowsDataSets, LeavingThePostalCodeFillsTheAddressFromTheShippedDictionary) {
    QTemporaryDir dir;
    testsupport::PdfPrinter printer{dir.filePath(QStringLiteral("label.pdf"))};
    testsupport::PrintingWindow window{printer};
    QLineEdit* code = window.edit(QStringLiteral("Text1(4)"));
    QApplication::setActiveWindow(code->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(code->window()));
    code->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("100-0013"));
    QCoreApplication::sendEvent(code, &commit);
    QTest::keyClick(code, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.edit(QStringLiteral("Text1(5)"))->text(), QStringLiteral("東京都千代田区霞が関"));
}

} // namespace
