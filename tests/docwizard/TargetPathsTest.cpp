/*
 * Checks how a chosen folder and a file number become the full paths of the five output files, and
 * which file numbers may take part in such a path. The homepage's name is the number itself plus
 * ".htm", so a number that is not a plain file name could lead out of the folder.
 */
#include "TargetPaths.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString sep = QDir::separator();

TEST(TargetPaths, OneSeparatorBeforeEachFileNameNeverTwo) {
    // The last row ends in "/" on every platform: where sep is a backslash, the slash still counts
    // as the separator and nothing is put behind it.
    const struct {
        QString folder;
        QString prefix;
    } rows[] = {
        {sep + "tmp" + sep + "docs", sep + "tmp" + sep + "docs" + sep},
        {sep + "tmp" + sep + "docs" + sep, sep + "tmp" + sep + "docs" + sep},
        {sep, sep},
        {QStringLiteral("/tmp/docs/"), QStringLiteral("/tmp/docs/")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder.toStdString());
        const docwizard::TargetPaths paths = docwizard::targetPaths(row.folder, QStringLiteral("QL-0042"));
        EXPECT_EQ(paths[0], row.prefix + "ReadMe.txt");
        EXPECT_EQ(paths[1], row.prefix + QStringLiteral("使用方法.txt"));
        EXPECT_EQ(paths[2], row.prefix + QStringLiteral("履歴.txt"));
        EXPECT_EQ(paths[3], row.prefix + QStringLiteral("記入書式.txt"));
        EXPECT_EQ(paths[4], row.prefix + "QL-0042.htm");
    }
}

TEST(TargetPaths, TheHomepageIsTheFileNumberAsTypedFollowedByHtm) {
    EXPECT_EQ(docwizard::targetPaths(QStringLiteral("/d"), QString())[4], "/d" + sep + ".htm");
    EXPECT_EQ(docwizard::targetPaths(QStringLiteral("/d"), QStringLiteral(" ﾌｧｲﾙ1 "))[4],
              "/d" + sep + QStringLiteral(" ﾌｧｲﾙ1 .htm"));
}

TEST(TargetPaths, AFileNumberMustStayAPlainFileName) {
    // Dots are refused only where they are the whole name, "." and ".."; "..x" and "a.b" pass, and
    // so does the empty number.
    const char* const plain[] = {"", "QL-0042", "12345", "..x", "a.b", " ", "ﾌｧｲﾙ", "ソフト１"};
    for (const char* value : plain) {
        EXPECT_TRUE(docwizard::isPlainFileName(QString::fromUtf8(value))) << value;
    }
    const char* const unusable[] = {".",    "..",  "a/b", "../up", "a\\b", "a:b",  "a*b", "a?b",
                                    "a\"b", "a<b", "a>b", "a|b",   "a\tb", "a\rb", "\x7f"};
    for (const char* value : unusable) {
        EXPECT_FALSE(docwizard::isPlainFileName(QString::fromUtf8(value))) << value;
    }
}

} // namespace
