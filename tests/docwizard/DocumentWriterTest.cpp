/*
 * Checks the five document writers by composing each document in memory and comparing the text or
 * its Shift_JIS bytes. The fixture test covers whole documents for the shared cases, while the
 * others fill a fresh AnswerTable with a few answers and look at one section or line. Line checks
 * split the text at CR LF and pick by index, so they depend on the form's fixed layout.
 */
#include "DocumentCases.h"

#include "DocumentWriters.h"

#include "LineSink.h"
#include "ShiftJis.h"

#include <gtest/gtest.h>

namespace {

using docwizard::AnswerTable;
using Writer = void (*)(platform::LineSink&, const AnswerTable&);

// Indexed by target, in the same order as fixtureFileName(); swapping two entries would compare a
// document with another one's fixture.
constexpr Writer kWriters[] = {docwizard::writeReadMe, docwizard::writeUsage, docwizard::writeHistory,
                               docwizard::writeRegistrationForm, docwizard::writeHomepage};

QString compose(Writer writer, const AnswerTable& answers) {
    platform::LineBuffer buffer;
    writer(buffer, answers);
    return buffer.text();
}

// Uses EXPECT because ASSERT returns without a value and so compiles only in functions returning
// void. After a failure the bytes are still returned and compared.
QByteArray encoded(const QString& text) {
    const platform::ShiftJis::Encoded e = platform::ShiftJis::encode(text);
    EXPECT_TRUE(e.ok());
    return e.bytes;
}

TEST(DocumentWriters, EachDocumentMatchesItsFixtureByteForByte) {
    int compared = 0;
    for (const auto& c : docwizardtest::documentCases()) {
        for (int target = 0; target < 5; ++target) {
            if (!docwizardtest::hasFixture(c.name, target)) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + "/" + docwizardtest::fixtureFileName(target));
            EXPECT_TRUE(docwizardtest::sameBytes(encoded(compose(kWriters[target], c.answers)),
                                                 docwizardtest::readFixture(c.name, target)));
            ++compared;
        }
    }
    // Guards the skip above, which would otherwise let a lost fixture pass unnoticed. The total is
    // 5 for full, 3 for inline, 5 for empty, 1 for caution and 3 for headers, so a new case or a
    // changed option changes it.
    EXPECT_EQ(compared, 17) << "a fixture went missing";
}

// The case has all four options set to 1, so this also shows that options alone put no pointer
// lines into the read-me.
TEST(DocumentWriters, AnAllEmptyReadMeHasNoBytesAtAll) {
    EXPECT_TRUE(compose(docwizard::writeReadMe, docwizardtest::documentCase("empty").answers).isEmpty());
}

// The pointer lines stand only where the answer is there: an empty usage text gives no section,
// whatever the option.
TEST(DocumentWriters, TheUsageSectionDependsOnTheAnswerAndItsBodyOnTheOption) {
    struct Row {
        const char* usage;
        int option;
        const char* expected;
    };
    const Row rows[] = {
        {"", 0, ""},
        {"", 1, ""},
        {"使い方", 0, "\r\n\r\n★★★★使用方法★★★★\r\n使い方\r\n"},
        {"使い方", 1, "\r\n\r\n★★★★使用方法★★★★\r\n［使用方法.txt］をお読みください。\r\n"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        // A fresh table per row leaves the other answers empty, so the usage section is the entire
        // read-me and can be compared whole.
        AnswerTable answers;
        answers.TD[21] = QString::fromUtf8(rows[i].usage);
        answers.OptionFlags[0] = rows[i].option;
        EXPECT_EQ(compose(docwizard::writeReadMe, answers), QString::fromUtf8(rows[i].expected));
    }
}

TEST(DocumentWriters, TheFormAndThePageKeepTheirLineCountWhateverTheAnswers) {
    for (const auto& c : docwizardtest::documentCases()) {
        SCOPED_TRACE(c.name);
        // The count holds for "empty" as well as for "full", where several answers contain line
        // breaks of their own.
        EXPECT_EQ(compose(docwizard::writeRegistrationForm, c.answers).count(QStringLiteral("\r\n")), 33);
        const QString page = compose(docwizard::writeHomepage, c.answers);
        EXPECT_EQ(page.count(QStringLiteral("\r\n")), 20);
        EXPECT_TRUE(page.startsWith(QStringLiteral("<HTML>\r\n")));
        EXPECT_TRUE(page.endsWith(QStringLiteral("</HTML>\r\n")));
    }
}

// Two tildes for every UTF-16 unit of the value, whatever its width.
TEST(DocumentWriters, TheUnderlineHasTwoTildesPerCharacter) {
    // The three middle names are each 3 units long and so give 6 tildes, although full-width kana
    // take two bytes in Shift_JIS and half-width kana one.
    const struct {
        const char* name;
        int tildes;
    } rows[] = {{"", 0}, {"abc", 6}, {"ソフト", 6}, {"ｿﾌﾄ", 6}, {"Ａ b", 6}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AnswerTable answers;
        answers.TD[0] = QString::fromUtf8(row.name);
        const QStringList lines =
            compose(docwizard::writeRegistrationForm, answers).split(QStringLiteral("\r\n"));
        // The underline is the third line. For an empty name that line is still present, just
        // without tildes.
        EXPECT_EQ(lines[2], QString(row.tildes, u'~'));
    }
}

TEST(DocumentWriters, ThePaymentLineJoinsTheOfferedCaptionsAndRunsTheTypedOnesOn) {
    struct Row {
        std::array<int, 6> flags;
        const char* typed;
        const char* expected;
    };
    // The separator ／ stands between offered captions but is not added before the typed text, so
    // "切手" runs straight on as 郵便貯金振込切手 while "／切手" brings its own.
    const Row rows[] = {
        {{0, 0, 0, 0, 0, 0}, "", "★希望する支払方法 ()のいずれか"},
        {{0, 0, 0, 0, 0, 0}, "／方法１", "★希望する支払方法 (／方法１)のいずれか"},
        {{1, 0, 0, 0, 1, 0}, "", "★希望する支払方法 (銀行振込／NIFTY-Serve SW)のいずれか"},
        {{0, 1, 1, 0, 0, 1}, "／切手", "★希望する支払方法 (小為替／図書券／現金書留／切手)のいずれか"},
        {{0, 0, 0, 1, 0, 0}, "切手", "★希望する支払方法 (郵便貯金振込切手)のいずれか"},
        // Only exactly 1 counts as offered.
        {{2, 0, 0, 0, 0, 1}, "", "★希望する支払方法 (現金書留)のいずれか"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        AnswerTable answers;
        // The captions come from the table, so they must be set here for the flags to have names
        // to pick.
        answers.PaymentCaptions = docwizardtest::paymentCaptions();
        answers.PaymentFlags = rows[i].flags;
        answers.TD[15] = QString::fromUtf8(rows[i].typed);
        const QStringList lines =
            compose(docwizard::writeRegistrationForm, answers).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines[6], QString::fromUtf8(rows[i].expected));
    }
}

} // namespace
