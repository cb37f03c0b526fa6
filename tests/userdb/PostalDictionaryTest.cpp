// The postal dictionary read from small files in skkdic-extra's own format and encoding
// (fixtures/postal, made by make_fixtures.py), found through the generic data folders.
#include "postal/PostalDictionary.h"

#include "PostalFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::PostalFolders;
using userdb::PostalDictionary;
using userdb::PostalEntry;

namespace {

// Keeps the order and leaves out the office fields, so that a test can compare all the candidates
// of a code at once.
std::vector<QString> addressesOf(const std::vector<PostalEntry>& entries) {
    std::vector<QString> list;
    for (const PostalEntry& e : entries) {
        list.push_back(e.address);
    }
    return list;
}

// The dictionary is not told where its files are: it finds them through the data folders that
// PostalFolders has set up, so that object comes first here and in the tests below.
TEST(PostalDictionary, ATownCodeGivesItsAddress) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"1000013");
    // Stops the test on a failed lookup, since the lines after it read the entries; the message
    // goes to the log.
    ASSERT_TRUE(entries.ok()) << entries.message().toStdString();
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->at(0).address, QStringLiteral("東京都千代田区霞が関"));
    EXPECT_FALSE(entries->at(0).office);
    EXPECT_TRUE(entries->at(0).officeName.isEmpty());
}

TEST(PostalDictionary, SeveralCandidatesComeInTheFilesOrder) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"0030022");
    ASSERT_TRUE(entries.ok());
    // The lists are compared in order, so the same two towns the other way round would fail.
    EXPECT_EQ(addressesOf(*entries), (std::vector<QString>{QStringLiteral("北海道札幌市白石区南郷通"),
                                                           QStringLiteral("北海道札幌市白石区南郷通南")}));
}

TEST(PostalDictionary, AnOfficeEntryIsSplitAtTheAtSign) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"1008792");
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_TRUE(entries->at(0).office);
    // The blank inside the name is the full-width one and has to be kept as it is in the file.
    EXPECT_EQ(entries->at(0).officeName, QStringLiteral("日本郵便　株式会社"));
    // A1DD is JIS X 0213's minus sign, not ICU's full-width hyphen-minus.
    EXPECT_EQ(entries->at(0).address, QStringLiteral("東京都千代田区大手町２\u2212３\u2212１"));

    const auto several = dictionary.lookup(u"0368560");
    ASSERT_TRUE(several.ok());
    // Two offices share this code; the second is checked to see that the split is made for later
    // candidates too.
    ASSERT_EQ(several->size(), 2u);
    EXPECT_EQ(several->at(1).officeName, QStringLiteral("弘前大学　学生部"));
    EXPECT_EQ(several->at(1).address, QStringLiteral("青森県弘前市大字文京町１"));
}

TEST(PostalDictionary, CharactersBeyondJisX0208AreRead) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"9999999"); // ① is row 13 of JIS X 0213 plane 1
    ASSERT_TRUE(entries.ok()) << entries.message().toStdString();
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->at(0).officeName, QStringLiteral("①テスト　株式会社"));
}

TEST(PostalDictionary, ACodeInBothFilesGivesTheTownFirst) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"9200381");
    ASSERT_TRUE(entries.ok());
    // One entry comes from the town file and one from the office file; the office flag tells them
    // apart.
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_FALSE(entries->at(0).office);
    EXPECT_EQ(entries->at(0).address, QStringLiteral("石川県金沢市中屋"));
    EXPECT_TRUE(entries->at(1).office);
}

TEST(PostalDictionary, AnUnknownCodeGivesNoEntry) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    PostalDictionary dictionary;
    // A seven-digit code that is not in the files, a code one digit short and one of letters are
    // treated alike: the lookup succeeds with an empty list. A failure is kept for a dictionary
    // that cannot be read.
    for (const char16_t* code : {u"1000012", u"0000000", u"100001", u"abcdefg"}) {
        const auto entries = dictionary.lookup(code);
        ASSERT_TRUE(entries.ok());
        EXPECT_TRUE(entries->empty());
    }
}

TEST(PostalDictionary, MunicipalitiesAreWhatTheCodesEndingIn00StandFor) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    PostalDictionary dictionary;
    EXPECT_TRUE(dictionary.isMunicipality(QStringLiteral("東京都千代田区")));
    EXPECT_TRUE(dictionary.isMunicipality(QStringLiteral("奈良県生駒郡安堵町")));
    // The name has to match as a whole: a municipality with a town behind it is not one.
    EXPECT_FALSE(dictionary.isMunicipality(QStringLiteral("東京都千代田区霞が関")));
    // municipalityOf cuts the town off and leaves prefecture and municipality.
    EXPECT_EQ(dictionary.municipalityOf(QStringLiteral("東京都千代田区霞が関")),
              QStringLiteral("東京都千代田区"));
    EXPECT_EQ(dictionary.municipalityOf(QStringLiteral("静岡県下田市一丁目")),
              QStringLiteral("静岡県下田市"));
    // A village that is one code as a whole has no code ending in 00.
    EXPECT_EQ(dictionary.municipalityOf(QStringLiteral("東京都利島村")), QStringLiteral("東京都利島村"));
}

TEST(PostalDictionary, TheFilesAndTheirDatesAreKnownAfterTheFirstQuestion) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    auto folders = PostalFolders::system();
    PostalDictionary dictionary;
    EXPECT_TRUE(dictionary.files().empty()); // nothing read before it is needed
    ASSERT_TRUE(dictionary.load().ok());
    const auto files = dictionary.files();
    // The town file comes first and the office file second; the tests below rely on these
    // positions.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, PostalFolders::fixture(QStringLiteral("system/skk/SKK-JISYO.zipcode")));
    EXPECT_EQ(files[0].timeStamp, QStringLiteral("04 May 2022"));
    EXPECT_EQ(files[0].codes, 42); // the fixture's towns (make_fixtures.py)
    EXPECT_EQ(files[1].path, PostalFolders::fixture(QStringLiteral("system/skk/SKK-JISYO.office.zipcode")));
    EXPECT_EQ(files[1].codes, 5);
}

TEST(PostalDictionary, AUsersNewerCopyComesBeforeTheSystems) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    PostalFolders folders(PostalFolders::fixture(QStringLiteral("user")),
                          PostalFolders::fixture(QStringLiteral("system")));
    PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"1000014");
    ASSERT_TRUE(entries.ok());
    // The whole list is compared, so an entry added from the system's file would fail: the user's
    // copy replaces that file and is not merged with it.
    EXPECT_EQ(addressesOf(*entries), std::vector<QString>{QStringLiteral("東京都千代田区永田町")});
    const auto files = dictionary.files();
    // Still two files: the one that was passed over is not listed.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, PostalFolders::fixture(QStringLiteral("user/skk/SKK-JISYO.zipcode")));
    EXPECT_EQ(files[0].timeStamp, QStringLiteral("01 Dec 2026"));
    // The user has no office file of their own: the system's is used.
    EXPECT_EQ(files[1].path, PostalFolders::fixture(QStringLiteral("system/skk/SKK-JISYO.office.zipcode")));
}

TEST(PostalDictionary, WithoutADictionaryEveryQuestionSaysSo) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    // Empty paths for both the user's and the system's folder leave no place where a dictionary
    // could be found.
    PostalFolders folders{QString(), QString()};
    PostalDictionary dictionary;
    const auto loaded = dictionary.load();
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(
        loaded.message().startsWith(QStringLiteral("郵便番号辞書（SKK-JISYO.zipcode）が見つかりません。")))
        << loaded.message().toStdString();
    EXPECT_TRUE(loaded.message().contains(QStringLiteral("skkdic-extra")));
    const auto entries = dictionary.lookup(u"1000013");
    ASSERT_FALSE(entries.ok());
    // A lookup passes on the message of the failed load, so a caller that goes straight to lookup
    // learns the same as one that loads first.
    EXPECT_EQ(entries.message(), loaded.message());
}

TEST(PostalDictionary, ACopyThatIsNoDictionaryGivesWayToTheNext) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    QTemporaryDir user;
    ASSERT_TRUE(QDir(user.path()).mkpath(QStringLiteral("skk")));
    QFile foreign(user.filePath(QStringLiteral("skk/SKK-JISYO.zipcode")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // The code asked for below stands on a comment line, which ;; begins. Taken for an entry it
    // would give "x" instead of the town from the system's file.
    foreign.write("not a dictionary\n;; 1000013 /x/\n");
    // Closing writes the buffered bytes out; the dictionary opens the file by its path and has to
    // find them there.
    foreign.close();
    PostalFolders folders(user.path(), PostalFolders::fixture(QStringLiteral("system")));
    PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"1000013");
    ASSERT_TRUE(entries.ok());
    EXPECT_EQ(addressesOf(*entries), std::vector<QString>{QStringLiteral("東京都千代田区霞が関")});
}

TEST(PostalDictionary, AnEntryThatIsNotEucJis2004IsReportedNotGuessed) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    QTemporaryDir system;
    ASSERT_TRUE(QDir(system.path()).mkpath(QStringLiteral("skk")));
    QFile file(system.filePath(QStringLiteral("skk/SKK-JISYO.zipcode")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are valid in another encoding, so decoding them anyway would give wrong
    // characters. The lookup has to fail and name the encoding it expects.
    file.write("1000013 /\x93\x8c\x8b\x9e/\n"); // 東京 in Shift_JIS
    file.close();
    PostalFolders folders(QString(), system.path());
    PostalDictionary dictionary;
    const auto entries = dictionary.lookup(u"1000013");
    ASSERT_FALSE(entries.ok());
    EXPECT_TRUE(entries.message().contains(QStringLiteral("EUC-JIS-2004")))
        << entries.message().toStdString();
}

// A copy in the user's folder hides the system's file: a piece of it (cut where a download or a
// copy stopped) or one older by its time stamp is named as such; a newer, whole one is not.
TEST(PostalDictionary, ACutOrOlderCopyOfTheUsersSaysSoAgainstTheSystems) {
    SKIP_WITHOUT_OWN_DATA_FOLDERS();
    const QString systemFile = PostalFolders::fixture(QStringLiteral("system/skk/SKK-JISYO.zipcode"));
    QFile system(systemFile);
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    const QByteArray whole = system.readAll();
    // The cut falls right behind a line end, the + 1 keeping the newline, so the piece has no
    // broken last line and only its size gives it away.
    const QByteArray cut = whole.left(whole.indexOf("\n1000301") + 1); // up to 霞が関
    QByteArray older = whole;
    // Both dates have the same number of characters, so this copy is as long as the system's and
    // differs from it by the time stamp alone.
    older.replace("<04 May 2022>", "<01 Jan 2020>");
    const struct {
        const char* name;
        QByteArray bytes;
        // The part of the message to be found, with %1 for the path of the system's file, or null
        // where no doubt may be raised. The 1631 in the first row is the size of the fixture, so
        // the text has to change along with that file.
        const char* doubt;
    } rows[] = {
        {"cut", cut, "バイトで、1631 バイトの「%1」よりずっと小さく、途中で切れているおそれがあります。"},
        {"older", older, "は、2022年5月4日版の「%1」より古いものです。"},
        {"whole and as new", whole, nullptr},
    };
    // Each round has its own user folder and its own dictionary, so nothing read for one copy is
    // left for the next.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir user;
        ASSERT_TRUE(QDir(user.path()).mkpath(QStringLiteral("skk")));
        QFile copy(user.filePath(QStringLiteral("skk/SKK-JISYO.zipcode")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(row.bytes);
        copy.close();
        PostalFolders folders(user.path(), PostalFolders::fixture(QStringLiteral("system")));
        PostalDictionary dictionary;
        // A doubtful copy is still used: loading succeeds, and the doubt is told beside it.
        ASSERT_TRUE(dictionary.load().ok());
        const auto files = dictionary.files();
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0].path, copy.fileName());
        EXPECT_TRUE(files[1].doubt.isEmpty()) << "the office file is the system's own";
        if (!row.doubt) {
            EXPECT_TRUE(files[0].doubt.isEmpty()) << files[0].doubt.toStdString();
            continue;
        }
        // The message begins with the copy in use and its path, written with the system's own
        // separators, and names the file it is compared with after that.
        EXPECT_TRUE(files[0].doubt.startsWith(
            QStringLiteral("使っている郵便番号辞書「%1」").arg(QDir::toNativeSeparators(copy.fileName()))))
            << files[0].doubt.toStdString();
        EXPECT_TRUE(
            files[0].doubt.contains(QString::fromUtf8(row.doubt).arg(QDir::toNativeSeparators(systemFile))))
            << files[0].doubt.toStdString();
        // With one doubtful file, the text for the whole dictionary is just that file's.
        EXPECT_EQ(dictionary.doubts(), files[0].doubt);
    }
}

} // namespace
