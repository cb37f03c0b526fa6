// The reader of gLabels' label-sheet database: a small fixture in the same format, one rule per
// product, and the database Debian installs (glabels-data).
#include "labels/SheetTemplates.h"

#include "OwnDataFolders.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace userdb;

namespace {

const QString kSystem = QStringLiteral(SHEET_FIXTURES "/system");
const QString kUser = QStringLiteral(SHEET_FIXTURES "/user");
const QString kHostile = QStringLiteral(SHEET_FIXTURES "/hostile");

const LabelSheet* find(const SheetDatabase& db, const char* maker, const char* part) {
    for (const LabelSheet& sheet : db.sheets) {
        if (sheet.maker == QLatin1String(maker) && sheet.part == QLatin1String(part)) {
            return &sheet;
        }
    }
    return nullptr;
}

TEST(TemplateLength, EveryUnitOfTheFormatInMillimetres) {
    const struct {
        const char* text;
        std::optional<double> mm;
    } rows[] = {
        {"86.4mm", 86.4},
        {"72pt", 25.4},
        {"72", 25.4},
        {"1in", 25.4},
        {"0.0625in", 1.5875},
        {"1.5cm", 15},
        {"6pc", 25.4},
        {"144 pt", 50.8},
        {" 3 mm ", 3},
        {"-2mm", -2},
        {"1e1mm", 10},
        {"wide", std::nullopt},
        {"", 0},
        {"in", 0}, // an empty number is 0, as gLabels reads it
        {"5 furlongs", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<double> mm = templateLengthMm(QString::fromLatin1(row.text));
        ASSERT_EQ(mm.has_value(), row.mm.has_value());
        if (mm) {
            EXPECT_NEAR(*mm, *row.mm, 1e-9);
        }
    }
}

class SheetFixture : public testing::Test {
protected:
    SheetDatabase db = readSheetTemplates({kSystem});
};

TEST_F(SheetFixture, MillimetresOnANamedPaper) {
    const LabelSheet* sheet = find(db, "Maker", "MM12");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->paperName, "A4");
    EXPECT_EQ(sheet->description, "Rectangular labels");
    EXPECT_DOUBLE_EQ(sheet->pageWidthMm, 210);
    EXPECT_DOUBLE_EQ(sheet->pageHeightMm, 297);
    EXPECT_DOUBLE_EQ(sheet->labelWidthMm, 86.4);
    EXPECT_DOUBLE_EQ(sheet->labelHeightMm, 42.3);
    EXPECT_DOUBLE_EQ(sheet->cornerRadiusMm, 1.5);
    EXPECT_EQ(sheet->labelsPerSheet(), 12);
    const std::vector<LabelOrigin> origins = sheet->labelOrigins();
    ASSERT_EQ(origins.size(), 12u);
    // Row by row: the second label is beside the first, the third below it.
    EXPECT_DOUBLE_EQ(origins[0].xMm, 18.6);
    EXPECT_DOUBLE_EQ(origins[0].yMm, 21.2);
    EXPECT_DOUBLE_EQ(origins[1].xMm, 18.6 + 86.4);
    EXPECT_DOUBLE_EQ(origins[1].yMm, 21.2);
    EXPECT_DOUBLE_EQ(origins[2].xMm, 18.6);
    EXPECT_DOUBLE_EQ(origins[2].yMm, 21.2 + 42.3);
    EXPECT_NEAR(origins[11].yMm, 21.2 + 5 * 42.3, 1e-9);
}

TEST_F(SheetFixture, PointsOnAPaperOfItsOwnSize) {
    const LabelSheet* sheet = find(db, "Maker", "PT");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->paperName, "");
    EXPECT_EQ(sheet->description, "Points");
    EXPECT_NEAR(sheet->pageWidthMm, 101.6, 1e-9);
    EXPECT_NEAR(sheet->pageHeightMm, 152.4, 1e-9);
    EXPECT_NEAR(sheet->labelWidthMm, 50.8, 1e-9);
    EXPECT_NEAR(sheet->labelHeightMm, 25.4, 1e-9);
    ASSERT_EQ(sheet->layouts.size(), 1u);
    EXPECT_NEAR(sheet->layouts[0].y0Mm, 12.7, 1e-9);
    EXPECT_NEAR(sheet->layouts[0].dxMm, 50.8, 1e-9);
    EXPECT_EQ(sheet->labelsPerSheet(), 6);
}

TEST_F(SheetFixture, TwoLayoutsOfOneLabelAreUsedRowByRowAcrossBoth) {
    const LabelSheet* sheet = find(db, "Other Maker", "IN-2");
    ASSERT_NE(sheet, nullptr);
    EXPECT_NEAR(sheet->pageWidthMm, 215.9, 1e-9);
    EXPECT_NEAR(sheet->pageHeightMm, 279.4, 1e-9);
    EXPECT_NEAR(sheet->cornerRadiusMm, 1.5875, 1e-9);
    ASSERT_EQ(sheet->layouts.size(), 2u);
    EXPECT_EQ(sheet->labelsPerSheet(), 10);
    const std::vector<LabelOrigin> origins = sheet->labelOrigins();
    ASSERT_EQ(origins.size(), 10u);
    for (std::size_t k = 0; k < origins.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(origins[k].xMm, k % 2 == 0 ? 6.35 : 107.95, 1e-9);
        EXPECT_NEAR(origins[k].yMm, 12.7 + 50.8 * double(k / 2), 1e-9);
    }
}

TEST_F(SheetFixture, CentimetresAndPicasOnAPaperNamedByItsPwgName) {
    const LabelSheet* sheet = find(db, "Other Maker", "CM-PC");
    ASSERT_NE(sheet, nullptr);
    EXPECT_NEAR(sheet->pageWidthMm, 176, 1e-9);
    EXPECT_NEAR(sheet->pageHeightMm, 250, 1e-9);
    EXPECT_NEAR(sheet->labelWidthMm, 80, 1e-9);
    EXPECT_NEAR(sheet->labelHeightMm, 25.4, 1e-9);
    const std::vector<LabelOrigin> origins = sheet->labelOrigins();
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_NEAR(origins[0].xMm, 10, 1e-9);
    EXPECT_NEAR(origins[0].yMm, 8.4666666667, 1e-9);
    EXPECT_NEAR(origins[1].xMm, 95, 1e-9);
}

TEST_F(SheetFixture, AnEquivalentIsTheSameSheetUnderItsOwnNumber) {
    const LabelSheet* original = find(db, "Maker", "MM12");
    const LabelSheet* equivalent = find(db, "Maker", "MM12-B");
    ASSERT_NE(original, nullptr);
    ASSERT_NE(equivalent, nullptr);
    EXPECT_EQ(equivalent->description, original->description);
    EXPECT_EQ(equivalent->paperName, "A4");
    EXPECT_EQ(equivalent->labelsPerSheet(), 12);
    EXPECT_DOUBLE_EQ(equivalent->labelHeightMm, 42.3);
}

TEST_F(SheetFixture, ShapesOtherThanRectanglesAndUnreadableProductsAreLeftOut) {
    for (const char* part : {"ROUND", "CD", "ROUND-B", "LOST", "ODDPAPER", "BADLENGTH"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(find(db, "Maker", part), nullptr);
    }
    EXPECT_EQ(db.otherShapes, 3); // the round label, the CD and the round one's equivalent
    const QString problems = db.problems.join(u'\n');
    EXPECT_TRUE(problems.contains(QStringLiteral("LOST: 同等品 NOWHERE が見つかりません。")))
        << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("ODDPAPER: 用紙 Quarto の大きさがわかりません。")))
        << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("BADLENGTH のラベルの大きさが読めません。")))
        << problems.toStdString();
}

TEST_F(SheetFixture, AFileThatIsNotWellFormedIsLeftOutWholeAndNamed) {
    EXPECT_EQ(find(db, "Broken", "B1"), nullptr);
    const QString problems = db.problems.join(u'\n');
    EXPECT_TRUE(problems.contains(QStringLiteral("broken-templates.xml"))) << problems.toStdString();
    // The other files are read all the same, and files that hold no products are not taken for them.
    EXPECT_EQ(db.sheets.size(), 5u);
    EXPECT_FALSE(problems.contains(QStringLiteral("vendors.xml")));
}

// Templates in the user's own folder, with the system's paper sizes: only the product whose labels
// all fit the page apart from each other is kept, every other one named with the reason, and
// nothing has to go through two billion labels to tell.
TEST(SheetFolders, OnlyProductsWhoseLabelsFitThePageApartAreKeptTheOthersNamed) {
    const SheetDatabase db = readSheetTemplates({kHostile, kSystem});
    const LabelSheet* good = find(db, "Evil", "GOOD");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->labelsPerSheet(), 12);
    EXPECT_EQ(good->labelOrigins().size(), 12u);
    const std::pair<const char*, const char*> named[] = {
        {"HUGE", "ラベルが 2147483647 枚あります（1000 枚まで）"},
        {"OVERFLOW", "ラベルが 4294967296 枚あります（1000 枚まで）"},
        {"TENTHOUSAND", "ラベルが 10000 枚あります（1000 枚まで）"},
        {"OFFPAGE", "ラベルが用紙からはみ出します（ラベルの右端 290 mm、下端 275 mm、用紙 210 × 297 mm）"},
        {"ABOVE", "ラベルが用紙からはみ出します（ラベルの右端 195 mm、下端 55 mm、用紙 210 × 297 mm）"},
        {"ZEROPITCH", "ピッチ（0 × 45 mm）がラベルの大きさより小さく、ラベルが重なります"},
        {"NEGATIVEPITCH", "ピッチ（-95 × 45 mm）がラベルの大きさより小さく、ラベルが重なります"},
        {"ZEROSIZE", "ラベルの大きさが 0 mm 以下です（0 × 40 mm）"},
        {"NEGATIVESIZE", "ラベルの大きさが 0 mm 以下です（90 × -40 mm）"},
        {"TWOGRIDS", "二つの配置のラベルが重なります（20 mm, 20 mm の位置）"},
    };
    const QString problems = db.problems.join(u'\n');
    for (const auto& [part, why] : named) {
        SCOPED_TRACE(part);
        EXPECT_EQ(find(db, "Evil", part), nullptr);
        EXPECT_TRUE(problems.contains(
            QStringLiteral("Evil %1: %2。").arg(QLatin1String(part), QString::fromUtf8(why))))
            << problems.toStdString();
    }
}

TEST(SheetFolders, TheUsersOwnFileOfTheSameNameHidesTheSystemsAndItsPaperSizesComeFirst) {
    const SheetDatabase db = readSheetTemplates({kUser, kSystem});
    EXPECT_EQ(find(db, "Maker", "MM12"), nullptr);
    const LabelSheet* mine = find(db, "Maker", "MINE");
    ASSERT_NE(mine, nullptr);
    EXPECT_DOUBLE_EQ(mine->pageWidthMm, 209);
    EXPECT_EQ(mine->labelsPerSheet(), 10);
    // The broken system file is still there, and still left out.
    EXPECT_EQ(db.sheets.size(), 1u);
}

TEST(SheetFolders, FoundInTheUsersDataFolderBeforeTheSystemsOnes) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("libglabels-3.0/templates"));
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    const QStringList folders = sheetTemplateFolders();
    qputenv("XDG_DATA_HOME", oldHome);
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(QDir(folders.first()).canonicalPath(),
              QDir(home.filePath("libglabels-3.0/templates")).canonicalPath());
}

// Debian's glabels-data, as tools/setup installs it.
TEST(InstalledSheets, TheWholeDatabaseOfGlabelsDataIsRead) {
    const SheetDatabase db = readSheetTemplates({QStringLiteral("/usr/share/libglabels-3.0/templates")});
    ASSERT_FALSE(db.sheets.empty()) << "glabels-data is not installed";
    // 1,756 products in all, of which 270 are round, elliptical or CD labels; 12 rectangular ones
    // are laid out past their page (Hisago ELM024 down to 533 mm of an A4 sheet) or as two grids
    // over each other (the two sides of Sattleford's and Your Design's cards), and named.
    QStringList named;
    for (const QString& problem : db.problems) {
        named << problem.section(u':', 0, 0);
    }
    EXPECT_EQ(named, (QStringList{"Endisch B200147A5", "Hisago ELM024", "Hisago GB865", "Hisago OP3005",
                                  "Hisago OP3010", "Connect KF10647", "Sattleford VM-6356",
                                  "Sattleford VM-5856", "Sattleford VM-6700", "Your Design VM-6310",
                                  "Your Design VM-6810", "Rayfilm 7001"}))
        << db.problems.join(u'\n').toStdString();
    EXPECT_EQ(int(db.sheets.size()) + db.otherShapes + named.size(), 1756);
    EXPECT_EQ(db.otherShapes, 270);
    int hisago = 0;
    for (const LabelSheet& sheet : db.sheets) {
        hisago += sheet.maker == u"Hisago";
        EXPECT_GT(sheet.labelsPerSheet(), 0) << sheet.maker.toStdString() << " " << sheet.part.toStdString();
        EXPECT_GT(sheet.pageWidthMm, 0);
    }
    EXPECT_EQ(hisago, 191); // of its 208 products, 13 are not rectangles and 4 leave the page

    const LabelSheet* elm008 = find(db, "Hisago", "ELM008");
    ASSERT_NE(elm008, nullptr);
    EXPECT_EQ(elm008->paperName, "A4");
    EXPECT_EQ(elm008->labelsPerSheet(), 12);
    EXPECT_DOUBLE_EQ(elm008->labelWidthMm, 86.4);
    EXPECT_DOUBLE_EQ(elm008->labelHeightMm, 42.3);
    // An equivalent of it, listed by its own number.
    const LabelSheet* elg = find(db, "Hisago", "ELG006");
    ASSERT_NE(elg, nullptr);
    EXPECT_EQ(elg->labelsPerSheet(), 10);
}

} // namespace
