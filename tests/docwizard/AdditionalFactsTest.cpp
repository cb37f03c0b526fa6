// The facts of 追加の情報: each one fills its placeholder or adds its line, alone and together, and
// a document with no fact given is what it was.
#include "DocumentCases.h"
#include "RunChecks.h"

#include "AdditionalFacts.h"
#include "DocumentSet.h"
#include "StoredAnswers.h"
#include "TargetPaths.h"
#include "TitleSets.h"

#include "QSettingsStore.h"

#include "FileSizeLimit.h"
#include "ReadFile.h"
#include "TempSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using docwizard::AdditionalFacts;
using docwizard::AnswerTable;

// These three texts stand on the homepage while the description, the icon file or the archive size
// is not known. The tests look for them to tell an unfilled fact from a filled one.
const QString kDescriptionPlaceholder = QStringLiteral("**************************");
const QString kIconPlaceholder = QStringLiteral("*****.gif");
const QString kSizePlaceholder = QStringLiteral("**,***バイト");

// The ReadMe and the homepage of `answers` written into `folder`.
struct Composed {
    QString readMe;
    QString homepage;
};
// Reads the texts from the returned documents, not from files. The folder still matters, because
// an archive named in the facts is measured relative to it. A target that is not among the
// documents leaves its string empty.
Composed compose(const AnswerTable& answers, const QString& folder) {
    const std::vector<docwizard::Document> documents =
        docwizard::composeDocuments(answers, docwizard::targetPaths(folder, answers.TD[1]));
    Composed composed;
    for (const docwizard::Document& document : documents) {
        if (document.target == 0) {
            composed.readMe = document.text;
        } else if (document.target == 4) {
            composed.homepage = document.text;
        }
    }
    return composed;
}

// A homepage fact line, as the page writes each fact.
QString pageFact(const QString& label, const QString& value) {
    // The two-argument arg() fills both markers in one pass, so a "%2" inside a label would stay
    // as it is.
    return QStringLiteral("<FONT color=\"#009900\"><B>%1</B></FONT>：<BR>　　%2<BR>\r\n").arg(label, value);
}

// Composes the documents once without facts, then once for each fact and once with all of them,
// and compares whole texts with the plain ones after the expected edits. A change anywhere else in
// a document therefore fails too.
TEST(AdditionalFacts, EachFactFillsItsPlaceholderOrAddsItsLineAloneAndAllTogether) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file is there before the first composition, but `base` does not name it, so the plain
    // page still shows the size placeholder. Its 12345 bytes become "12,345バイト" once the archive
    // fact is set.
    docwizardtest::writeFile(QDir(folder.path()).filePath(QStringLiteral("QUILL042.LZH")),
                             QByteArray(12345, 'x'));
    const AnswerTable base = docwizardtest::documentCase("full").answers;
    const Composed plain = compose(base, folder.path());
    ASSERT_TRUE(plain.homepage.contains(kIconPlaceholder) &&
                plain.homepage.contains(kDescriptionPlaceholder) &&
                plain.homepage.contains(kSizePlaceholder));

    // The anchors after which facts are added. Those of the ReadMe include their line end, so that
    // the added text starts a line of its own.
    const QString nameLine = QStringLiteral("【ソ フ ト名】") + base.TD[0] + QStringLiteral("\r\n");
    const QString holderLine = QStringLiteral("【著作権  者】") + base.TD[3] + QStringLiteral("\r\n");
    const QString pageName = QStringLiteral("<B>") + base.TD[0] + QStringLiteral("</B></FONT><BR>\r\n");
    const QString pageCopyright =
        pageFact(QStringLiteral("著作権情報"), QStringLiteral("Copyright (c) ") + base.TD[3]);

    // One row for each fact. The pointer to member lets the loop below set the same field both in
    // the answers with one fact and in those with all six.
    struct Fact {
        const char* name;
        QString AdditionalFacts::*field;
        QString value;
        // What the fact changes in the ReadMe and on the homepage, as (before, after) pairs.
        std::vector<std::pair<QString, QString>> readMe;
        std::vector<std::pair<QString, QString>> page;
    };
    // The order of the rows counts: the merging further down reaches the mail address as change 1
    // and the homepage URL as change 2, in both lists. Rows with an empty list expect the ReadMe
    // to stay exactly as it was.
    const std::vector<Fact> facts = {
        {"version",
         &AdditionalFacts::version,
         QStringLiteral("1.02"),
         {{nameLine, nameLine + QStringLiteral("【バージョン】1.02\r\n")}},
         {{pageName, pageName + pageFact(QStringLiteral("バージョン"), QStringLiteral("1.02"))}}},
        {"mail address",
         &AdditionalFacts::mailAddress,
         QStringLiteral("taro@example.jp"),
         {{holderLine, holderLine + QStringLiteral("【連  絡  先】taro@example.jp\r\n")}},
         {{pageCopyright,
           pageCopyright +
               pageFact(QStringLiteral("連絡先"),
                        QStringLiteral("<A href=\"mailto:taro@example.jp\">taro@example.jp</A>"))}}},
        {"homepage URL",
         &AdditionalFacts::homepageUrl,
         QStringLiteral("https://example.jp/quill/"),
         {{holderLine, holderLine + QStringLiteral("【ホームページ】https://example.jp/quill/\r\n")}},
         {{pageCopyright,
           pageCopyright +
               pageFact(
                   QStringLiteral("ホームページ"),
                   QStringLiteral("<A href=\"https://example.jp/quill/\">https://example.jp/quill/</A>"))}}},
        {"description",
         &AdditionalFacts::description,
         QStringLiteral("答えるだけで説明書ができます"),
         {},
         {{kDescriptionPlaceholder, QStringLiteral("答えるだけで説明書ができます")}}},
        {"icon file",
         &AdditionalFacts::iconFile,
         QStringLiteral("quill.gif"),
         {},
         {{QStringLiteral("src=\"*****.gif\""), QStringLiteral("src=\"quill.gif\"")}}},
        {"archive file in the folder",
         &AdditionalFacts::archiveFile,
         QStringLiteral("QUILL042.LZH"),
         {},
         {{kSizePlaceholder, QStringLiteral("12,345バイト")}}},
    };

    // Edits its own copy of the plain text and compares the result. The ASSERT leaves only this
    // lambda, so the remaining facts are still checked.
    const auto expectChanged = [](const QString& composed, QString expected,
                                  const std::vector<std::pair<QString, QString>>& changes) {
        for (const auto& [before, after] : changes) {
            // Each anchor must occur exactly once, or replace() would edit several places. count()
            // includes overlapping matches, so a run of asterisks longer than the description
            // placeholder would count more than once.
            ASSERT_EQ(expected.count(before), 1) << before.toStdString();
            expected.replace(before, after);
        }
        EXPECT_EQ(composed, expected);
    };

    // Gathers the facts one by one while the loop tries each alone, and holds all six when it
    // ends.
    AnswerTable all = base;
    for (const Fact& fact : facts) {
        SCOPED_TRACE(fact.name);
        AnswerTable alone = base;
        alone.Facts.*fact.field = fact.value;
        all.Facts.*fact.field = fact.value;
        const Composed filled = compose(alone, folder.path());
        expectChanged(filled.readMe, plain.readMe, fact.readMe);
        expectChanged(filled.homepage, plain.homepage, fact.page);
    }

    SCOPED_TRACE("all six");
    const Composed filled = compose(all, folder.path());
    std::vector<std::pair<QString, QString>> readMe;
    std::vector<std::pair<QString, QString>> page;
    for (const Fact& fact : facts) {
        readMe.insert(readMe.end(), fact.readMe.begin(), fact.readMe.end());
        page.insert(page.end(), fact.page.begin(), fact.page.end());
    }
    // The contact and the homepage both go under the copyright holder, in that order.
    readMe[1].second = holderLine + QStringLiteral("【連  絡  先】taro@example.jp\r\n") +
                       QStringLiteral("【ホームページ】https://example.jp/quill/\r\n");
    readMe.erase(readMe.begin() + 2);
    // The page needs the same merge: change 0 is the version, 1 the mail address and 2 the
    // homepage URL, with description, icon and size after them.
    page[1].second =
        pageCopyright +
        pageFact(QStringLiteral("連絡先"),
                 QStringLiteral("<A href=\"mailto:taro@example.jp\">taro@example.jp</A>")) +
        pageFact(QStringLiteral("ホームページ"),
                 QStringLiteral("<A href=\"https://example.jp/quill/\">https://example.jp/quill/</A>"));
    page.erase(page.begin() + 2);
    expectChanged(filled.readMe, plain.readMe, readMe);
    expectChanged(filled.homepage, plain.homepage, page);
    EXPECT_FALSE(filled.homepage.contains(QStringLiteral("*****"))) << "no placeholder left";
    EXPECT_TRUE(filled.readMe.contains(QStringLiteral("taro@example.jp")));
}

// Shows how an archive fact is resolved to a file: a bare name or a relative path from the folder
// of the documents, a full path as it stands. If no file is found there, the size placeholder
// stays.
TEST(AdditionalFacts, TheArchiveIsMeasuredWhereItLiesWhenTheDocumentsAreComposed) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(folder.isValid() && elsewhere.isValid());
    const QString away = QDir(elsewhere.path()).filePath(QStringLiteral("away.zip"));
    docwizardtest::writeFile(away, QByteArray(1234567, 'x'));
    docwizardtest::writeFile(QDir(folder.path()).filePath(QStringLiteral("here.lzh")), QByteArray(999, 'x'));
    // `archive` is the fact as an author would give it, `size` the text the page must show. The
    // "../" row climbs out of the folder and back in by the folder's own name, so it reaches the
    // same 999 bytes as "here.lzh".
    struct Row {
        QString archive;
        QString size;
    } rows[] = {
        {QStringLiteral("here.lzh"), QStringLiteral("999バイト")},
        {QDir::toNativeSeparators(away), QStringLiteral("1,234,567バイト")},
        {QStringLiteral("away.zip"), kSizePlaceholder}, // a bare name is looked for in the folder only
        {QStringLiteral("../") + QFileInfo(folder.path()).fileName() + QStringLiteral("/here.lzh"),
         QStringLiteral("999バイト")}, // a relative path is taken from the folder
        {QStringLiteral("gone.lzh"), kSizePlaceholder},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.archive.toStdString());
        AnswerTable answers = docwizardtest::documentCase("full").answers;
        answers.Facts.archiveFile = row.archive;
        // The spaces before and the tag after belong to the match: without them "999バイト" would
        // also be found in "1,999バイト".
        EXPECT_TRUE(compose(answers, folder.path())
                        .homepage.contains(QStringLiteral("　　") + row.size + QStringLiteral("<BR>")));
    }
    // Measured anew each time: a rebuilt archive gives its new size.
    docwizardtest::writeFile(QDir(folder.path()).filePath(QStringLiteral("here.lzh")), QByteArray(1000, 'x'));
    // One byte more than before takes the size from "999" to "1,000", so a remembered size could
    // not pass.
    AnswerTable answers = docwizardtest::documentCase("full").answers;
    answers.Facts.archiveFile = QStringLiteral("here.lzh");
    EXPECT_TRUE(compose(answers, folder.path()).homepage.contains(QStringLiteral("1,000バイト")));
}

TEST(AdditionalFacts, SizesHaveThousandsSeparators) {
    // The rows lie on both sides of each new separator, and the last one needs more than 32 bits.
    const std::pair<qint64, const char*> rows[] = {{0, "0"},
                                                   {7, "7"},
                                                   {999, "999"},
                                                   {1000, "1,000"},
                                                   {12345, "12,345"},
                                                   {123456, "123,456"},
                                                   {1234567, "1,234,567"},
                                                   {10000000000, "10,000,000,000"}};
    for (const auto& [bytes, text] : rows) {
        EXPECT_EQ(docwizard::withThousandsSeparators(bytes), QString::fromLatin1(text)) << bytes;
    }
}

// archiveFileChoice() turns a chosen path into the fact to keep, and archivePath() turns a fact
// back into a path. Only a file directly in the folder is shortened; one in a subfolder keeps its
// full path.
TEST(AdditionalFacts, AnArchiveChosenInTheFolderIsKeptByItsNameAlone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString inside = QDir(folder.path()).filePath(QStringLiteral("soft.lzh"));
    EXPECT_EQ(docwizard::archiveFileChoice(inside, folder.path()), QStringLiteral("soft.lzh"));
    const QString below = QDir(folder.path()).filePath(QStringLiteral("fw/soft.lzh"));
    EXPECT_EQ(docwizard::archiveFileChoice(below, folder.path()), QDir::toNativeSeparators(below));
    // The way back: a bare name is joined to the folder, a full path comes out unchanged.
    EXPECT_EQ(docwizard::archivePath(QStringLiteral("soft.lzh"), folder.path()), inside);
    EXPECT_EQ(docwizard::archivePath(below, folder.path()), below);
}

TEST(AdditionalFacts, AreKeptUnderTheirOwnKeysAndAnEmptyOneLeavesNoKey) {
    // Declared before the store, so that the store opens in the temporary settings and not in the
    // user's own.
    testsupport::TempSettings temp;
    platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    // Pins names and order. Facts already saved are found by these names, so a renamed key would
    // leave them unread.
    EXPECT_EQ(docwizard::factKeys(), (QStringList{"Version", "MailAddress", "HomepageUrl", "Description",
                                                  "IconFile", "ArchiveFile"}));
    AdditionalFacts facts;
    facts.version = QStringLiteral("2.0");
    facts.archiveFile = QStringLiteral("soft.lzh");
    docwizard::setFacts(store, facts);
    ASSERT_TRUE(store.sync().ok());
    EXPECT_EQ(store.get(QStringLiteral("Version")), QStringLiteral("2.0"));
    EXPECT_FALSE(store.contains(QStringLiteral("MailAddress")));
    // Only two fields were set; equality with `facts` also shows that a missing key is read back
    // as an empty fact.
    EXPECT_EQ(docwizard::storedFacts(store), facts);
    EXPECT_EQ(docwizard::storedAnswers(store).Facts, facts);

    // Clearing a fact that was stored must remove its key, not leave it with an empty value.
    facts.version.clear();
    docwizard::setFacts(store, facts);
    EXPECT_FALSE(store.contains(QStringLiteral("Version")));
}

// The page's OK on a disk that takes no more: the system's reason comes back, and the store on
// the disk keeps what it had.
TEST(AdditionalFacts, ASaveThatTheDiskRefusesIsReported) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        // Puts one answer on the disk first, as the content that must survive the refused save.
        // The block ends the store's life before the file is read.
        testsupport::saveNow(store, QStringLiteral("TD(0)"), QStringLiteral("Quillet"));
    }
    // This QSettings is made only to learn the name of the file behind the store.
    const QByteArray before =
        testsupport::readFile(QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("Vantoki"), QStringLiteral("Quillet"))
                                  .fileName());
    // The limit leaves 8 bytes beyond the present file, far too few for the 200 characters of the
    // description. The lambda's return value comes back as the report, so "saved" there would mean
    // that the refusal went unnoticed.
    const testsupport::ChildOutcome outcome = testsupport::runWithFileSizeLimit(before.size() + 8, [] {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        AdditionalFacts facts;
        facts.description = QString(200, u'説');
        const platform::Result<> saved = docwizard::saveFacts(store, facts);
        return saved ? QStringLiteral("saved") : saved.message();
    });
    ASSERT_TRUE(outcome.exitedNormally);
    EXPECT_TRUE(outcome.report.startsWith(QStringLiteral("設定を保存できません")))
        << outcome.report.toStdString();
    // A new store reads what is really on the disk: the old answer is still there and no part of
    // the new facts is.
    const platform::QSettingsStore reread(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    EXPECT_EQ(reread.get(QStringLiteral("TD(0)")), QStringLiteral("Quillet"));
    EXPECT_FALSE(reread.contains(QStringLiteral("Description")));
}

// A title keeps its own facts: saved with it, opened with it, and the author's details aside.
TEST(AdditionalFacts, TravelWithTheirTitle) {
    testsupport::TempSettings temp;
    platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    // The two sets of facts share no field: the first has a version and a mail address, the second
    // only an icon. Whatever is carried over from one to the other therefore shows.
    AdditionalFacts first;
    first.version = QStringLiteral("1.0");
    first.mailAddress = QStringLiteral("a@example.jp");
    docwizard::setFacts(store, first);
    testsupport::saveNow(store, QStringLiteral("TD(0)"), QStringLiteral("One"));
    docwizard::TitleSets sets(store);
    ASSERT_TRUE(sets.saveCurrentAs(QStringLiteral("one")).ok());
    AdditionalFacts second;
    second.iconFile = QStringLiteral("two.gif");
    // Setting the second facts also removes the keys of the first, since their fields are empty
    // here. The current answers then differ from the saved title.
    docwizard::setFacts(store, second);
    ASSERT_TRUE(store.sync().ok());
    EXPECT_TRUE(sets.differsFromCurrent(QStringLiteral("one"), false));

    ASSERT_TRUE(sets.open(QStringLiteral("one"), false).ok());
    // Comparing all the facts shows that opening replaces them: an icon left from the second set
    // would make the two unequal.
    EXPECT_EQ(docwizard::storedFacts(store), first) << "the icon of the other title is not kept";
    EXPECT_FALSE(sets.differsFromCurrent(QStringLiteral("one"), false));
}

} // namespace
