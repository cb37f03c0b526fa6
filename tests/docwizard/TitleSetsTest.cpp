/*
 * Tests the named sets of answers that TitleSets keeps in the same settings store as the current
 * answers. A set is filled by saveCurrentAs, copied back by open, compared by differsFromCurrent
 * and dropped by remove. The tests change the current answers, sync them, act on sets, and reopen
 * the store before the final checks, so that what they compare has been through the disk and not
 * just through memory.
 */
#include "RunChecks.h"

#include "Steps.h"
#include "TitleSets.h"

#include "QSettingsStore.h"

#include "TempSettings.h"
#ifdef _WIN32
#include "RegistryValues.h"
#endif

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <map>

namespace {

using docwizard::TitleSets;

std::map<QString, QString> everything(const platform::SettingsStore&) {
    return docwizardtest::storeContents();
}

// Only keys the store holds enter the map, so a missing answer and an empty one compare as
// different.
std::map<QString, QString> current(const platform::SettingsStore& store) {
    std::map<QString, QString> all;
    for (const QString& key : docwizard::answerKeys()) {
        if (store.contains(key)) {
            all[key] = store.get(key);
        }
    }
    return all;
}

// temp is declared before m_store, so it is set up before the first store is opened and outlives
// the last one. A new member that touches the settings belongs after temp.
class TitleSetsTest : public ::testing::Test {
protected:
    // The answers of one title as the wizard leaves them: every key but "TD(7)", never answered.
    void answer(const QString& tag) {
        // Each value carries its tag and its key, such as "first TD(0)", so a check can tell which
        // title a value came from and that it sits under the right key.
        for (const QString& key : docwizard::answerKeys()) {
            if (key != u"TD(7)") {
                store().set(key, tag + u' ' + key);
            }
        }
        // An earlier title may have set the key, so skipping it in the loop is not enough to leave
        // it unanswered.
        store().remove(QStringLiteral("TD(7)"));
        ASSERT_TRUE(store().sync().ok());
    }
    platform::QSettingsStore& store() { return *m_store; }
    // A store opened afresh, as at the next start, from what is on disk.
    void reopen() {
        // The old store has to go first: with the assignment alone, the new one would be opened
        // while the old one still existed. References got from store() before this call are dead
        // afterwards, which is why the tests make a new TitleSets after it.
        m_store.reset();
        m_store =
            std::make_unique<platform::QSettingsStore>(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    }

    testsupport::TempSettings temp;
    std::unique_ptr<platform::QSettingsStore> m_store =
        std::make_unique<platform::QSettingsStore>(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
};

TEST_F(TitleSetsTest, SavingASetLeavesTheCurrentAnswersAsTheyAre) {
    answer(QStringLiteral("first"));
    const auto before = current(store());
    TitleSets sets(store());
    ASSERT_TRUE(sets.saveCurrentAs(QStringLiteral("Quillet 1")).ok());
    reopen();
    EXPECT_EQ(current(store()), before);
    EXPECT_EQ(TitleSets(store()).titles(), QStringList{QStringLiteral("Quillet 1")});
    EXPECT_EQ(store().get(TitleSets::groupOf(QStringLiteral("Quillet 1")) + QStringLiteral("/TD(0)")),
              QStringLiteral("first TD(0)"));
    EXPECT_FALSE(store().contains(TitleSets::groupOf(QStringLiteral("Quillet 1")) + QStringLiteral("/TD(7)")))
        << "a key the current answers lack is not in the set";
}

TEST_F(TitleSetsTest, OpeningCopiesTheSetOverTheCurrentAnswersButTheAuthorsUnlessAsked) {
    answer(QStringLiteral("first"));
    TitleSets sets(store());
    ASSERT_TRUE(sets.saveCurrentAs(QStringLiteral("first")).ok());
    answer(QStringLiteral("second"));
    store().set(QStringLiteral("TD(7)"), QStringLiteral("second only")); // absent from "first"
    ASSERT_TRUE(store().sync().ok());
    ASSERT_TRUE(sets.saveCurrentAs(QStringLiteral("second")).ok());

    for (const bool withAuthor : {false, true}) {
        SCOPED_TRACE(withAuthor ? "with the author's details" : "without them");
        TitleSets now(store());
        // Opening "second" with the author's details puts every key back, TD(7) included, so the
        // second round does not start from what the first one left.
        ASSERT_TRUE(now.open(QStringLiteral("second"), true).ok());
        EXPECT_TRUE(now.differsFromCurrent(QStringLiteral("first"), withAuthor));
        ASSERT_TRUE(now.open(QStringLiteral("first"), withAuthor).ok());
        // Without the author's details, the author's keys still hold their "second" values here,
        // and the comparison has to pass over them just as open did.
        EXPECT_FALSE(now.differsFromCurrent(QStringLiteral("first"), withAuthor));
        reopen();
        for (const QString& key : docwizard::answerKeys()) {
            SCOPED_TRACE(key.toStdString());
            // Opening a set is more than copying its keys: one it lacks must also vanish from the
            // current answers, or "second only" would stay behind under the first title.
            if (key == u"TD(7)") {
                EXPECT_FALSE(store().contains(key)) << "removed: the set has no such key";
            } else if (docwizard::authorKeys().contains(key) && !withAuthor) {
                EXPECT_EQ(store().get(key), QStringLiteral("second ") + key);
            } else {
                EXPECT_EQ(store().get(key), QStringLiteral("first ") + key);
            }
        }
    }
}

TEST_F(TitleSetsTest, NamesWithTheStoresSpecialCharactersRoundTrip) {
    // Percent signs in a title must themselves be encoded, or "%41 and A" would come back as "A
    // and A". "Case" and "case" have to stay two sets, although registry keys ignore case.
    const QStringList names = {
        QStringLiteral("a/b"),
        QStringLiteral("a\\b"),
        QStringLiteral("x=y"),
        QStringLiteral(" spaces  "),
        QStringLiteral("タイトル　全角"),
        QStringLiteral("%41 and A"),
        QStringLiteral("Case"),
        QStringLiteral("case"),
        QStringLiteral("."),
        QStringLiteral(".."),
        QStringLiteral("[General]"),
        QStringLiteral("#;\"'"),
        QStringLiteral("Titles/x/TD(0)"),
    };
    answer(QStringLiteral("shared"));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The name doubles as the answer TD(0), so opening a set later shows whether it is that
        // title's own.
        store().set(QStringLiteral("TD(0)"), name);
        ASSERT_TRUE(store().sync().ok());
        ASSERT_TRUE(TitleSets(store()).saveCurrentAs(name).ok());
        const QString group = TitleSets::encodeTitle(name);
        // The encoded title is one level of a store key, so a slash in it would split the set's
        // group in two.
        EXPECT_FALSE(group.contains(u'/') || group.contains(u'\\') || group.contains(u'=') ||
                     group.contains(u' '));
        EXPECT_EQ(TitleSets::decodeTitle(group), name);
    }
    reopen();
    TitleSets sets(store());
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    EXPECT_EQ(sets.titles(), sorted);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(sets.open(name, false).ok());
        EXPECT_EQ(store().get(QStringLiteral("TD(0)")), name) << "each set is its own";
    }
}

TEST_F(TitleSetsTest, DeletingASetTouchesNothingElse) {
    answer(QStringLiteral("first"));
    TitleSets sets(store());
    ASSERT_TRUE(sets.saveCurrentAs(QStringLiteral("keep")).ok());
    ASSERT_TRUE(sets.saveCurrentAs(QStringLiteral("keep too")).ok());
    // Taken after two sets are saved and before the third, so removing the third has to lead back
    // to exactly this state.
    const auto before = everything(store());
    ASSERT_TRUE(sets.saveCurrentAs(QStringLiteral("gone")).ok());
    ASSERT_TRUE(sets.remove(QStringLiteral("gone")).ok());
    reopen();
    EXPECT_EQ(everything(store()), before);
    EXPECT_EQ(TitleSets(store()).titles(), (QStringList{QStringLiteral("keep"), QStringLiteral("keep too")}));
    EXPECT_FALSE(TitleSets(store()).exists(QStringLiteral("gone")));
}

#ifdef _WIN32
// A title's key as a user may have written it into a .reg file, in other letters than this program
// writes ("titles\%e6%96%b0%e4%bd%9c" for "Titles\%E6%96%B0%E4%BD%9C"): the registry takes it for
// that key, and so does the program, which lists the title, opens it and saves over it.
TEST_F(TitleSetsTest, ATitlesKeyInOtherLettersIsThatTitleInTheRegistry) {
    const QString key = temp.place() + QStringLiteral("\\Vantoki\\Quillet");
    const QString title = QString::fromUtf8("新作");
    testsupport::putRegistryValue(key, QStringLiteral("titles\\%e6%96%b0%e4%bd%9c"), QStringLiteral("td(0)"),
                                  testsupport::kRegSz,
                                  testsupport::registryString(QString::fromUtf8("新作の名前")));
    reopen();
    TitleSets sets(store());
    EXPECT_EQ(sets.titles(), QStringList{title});
    EXPECT_TRUE(sets.exists(title));
    ASSERT_TRUE(sets.open(title, false).ok());
    EXPECT_EQ(store().get(QStringLiteral("TD(0)")), QString::fromUtf8("新作の名前"));
    // A changed answer makes the save visible: the value must land under the existing key, not in
    // a second one beside it.
    store().set(QStringLiteral("TD(1)"), QStringLiteral("QL-0100"));
    ASSERT_TRUE(store().sync().ok());
    ASSERT_TRUE(sets.saveCurrentAs(title).ok());
    reopen();
    EXPECT_EQ(TitleSets(store()).titles(), QStringList{title}) << "still the one title";
    EXPECT_EQ(store().get(TitleSets::groupOf(title) + QStringLiteral("/TD(1)")), QStringLiteral("QL-0100"));
}
#endif

} // namespace
