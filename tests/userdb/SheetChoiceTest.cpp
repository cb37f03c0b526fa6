// Finding a sheet of gLabels' database as a Japanese user types it, and the database's texts in
// Japanese from glabels-data's own catalogue, whatever the locale.
#include "labels/SheetSearch.h"
#include "labels/SheetTemplates.h"
#include "labels/SheetTranslations.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace userdb;

namespace {

// Sets just the three texts the search tests need; the literals are read as UTF-8, so Japanese can
// be given too.
LabelSheet sheet(const char* maker, const char* part, const char* description) {
    LabelSheet s;
    s.maker = QString::fromUtf8(maker);
    s.part = QString::fromUtf8(part);
    s.description = QString::fromUtf8(description);
    return s;
}

TEST(SheetSearch, FindsTheMakerByEitherNameInAnyWidthAndCase) {
    const LabelSheet hisago = sheet("Hisago", "ELM008", "Rectangular labels");
    const LabelSheet avery = sheet("Avery", "L7163", "Address labels");
    // Katakana, hiragana, half-width katakana, both cases, full-width letters, and a name with
    // spaces around it, which must not count.
    for (const char* typed : {"ヒサゴ", "ひさご", "ﾋｻｺﾞ", "hisago", "HISAGO", "ＨＩＳＡＧＯ", " Hisago "}) {
        SCOPED_TRACE(typed);
        const SheetSearch search(QString::fromUtf8(typed));
        // The second argument is the description in Japanese. Empty here, it leaves the sheet's
        // own texts and the maker's Japanese name to match.
        EXPECT_TRUE(search.finds(hisago, {}));
        EXPECT_FALSE(search.finds(avery, {}));
    }
    EXPECT_TRUE(SheetSearch(QStringLiteral("ｅｌｍ００８")).finds(hisago, {}));
    // The sheet itself says "Rectangular labels", so this match can come only from the description
    // passed in.
    EXPECT_TRUE(SheetSearch(QStringLiteral("長方形")).finds(hisago, QStringLiteral("長方形のラベル")));
    EXPECT_FALSE(SheetSearch(QStringLiteral("名刺")).finds(hisago, QStringLiteral("長方形のラベル")));
    // An empty search keeps every sheet, here one with no Japanese description.
    EXPECT_TRUE(SheetSearch(QString()).finds(avery, {}));
}

// Every maker the table names is one the installed database holds, so that no name is a guess.
TEST(SheetSearch, TheJapaneseNamesAreThoseOfMakersOfTheDatabase) {
    const SheetDatabase database = readSheetTemplates(sheetTemplateFolders());
    if (database.sheets.empty()) {
        GTEST_SKIP() << "glabels-data is not installed";
    }
    EXPECT_EQ(makerJapaneseName(QStringLiteral("Hisago")), QStringLiteral("ヒサゴ"));
    int named = 0;
    QStringList makers;
    for (const LabelSheet& s : database.sheets) {
        // Several sheets can share a maker, so each maker is counted once, at its first sheet.
        if (!makers.contains(s.maker)) {
            makers << s.maker;
            named += makerJapaneseName(s.maker).isEmpty() ? 0 : 1;
        }
    }
    // An exact total: a named maker that is gone from the database, or spelled differently there,
    // lowers the count and fails the test.
    EXPECT_EQ(named, 9);
}

TEST(SheetTranslations, ReadsGlabelsOwnJapaneseWhateverTheLocale) {
    const SheetTranslations translations(sheetTemplateFolders());
    if (!translations.available()) {
        GTEST_SKIP() << "glabels-data's Japanese catalogue is not installed";
    }
    // The same object is asked under both locales, so its answers may not depend on the one in
    // force when it was built.
    for (const char* locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        std::setlocale(LC_ALL, locale);
        EXPECT_EQ(translations.japanese(QStringLiteral("Rectangular labels")),
                  QStringLiteral("長方形のラベル"));
        EXPECT_EQ(translations.japanese(QStringLiteral("Business cards")), QStringLiteral("名刺"));
        EXPECT_EQ(translations.categoryName(QStringLiteral("business-card")), QStringLiteral("名刺"));
        // A text or id without a translation comes back unchanged, not empty.
        EXPECT_EQ(translations.japanese(QStringLiteral("No such text")), QStringLiteral("No such text"));
        EXPECT_EQ(translations.categoryName(QStringLiteral("no-such-id")), QStringLiteral("no-such-id"));
    }
    // The locale belongs to the whole process, so this setting stays in force for tests that run
    // later.
    std::setlocale(LC_ALL, "C.UTF-8");
    // Holds only if LANGUAGE was unset when the test program started.
    EXPECT_EQ(std::getenv("LANGUAGE"), nullptr); // put back as it was
}

TEST(SheetTranslations, WithoutTheCatalogueTheEnglishTextsStay) {
    // With no catalogue to be found at this path, available() is false and lookups fall back to
    // the text they were given.
    const SheetTranslations translations({QStringLiteral("/nonexistent/libglabels-3.0/templates")});
    EXPECT_FALSE(translations.available());
    EXPECT_EQ(translations.japanese(QStringLiteral("Rectangular labels")),
              QStringLiteral("Rectangular labels"));
}

} // namespace
