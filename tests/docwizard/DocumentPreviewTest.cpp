#include "DocumentCases.h"
#include "RunChecks.h"

#include "DocumentPreview.h"

#include "ShiftJis.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using docwizard::previewDocuments;
using docwizard::previewText;

// What the preview shows is what the run writes: each document's text is the fixture's bytes
// decoded, in the run's order, named by its file name; nothing is written.
TEST(DocumentPreview, ShowsTheTextOfTheBytesTheRunWrites) {
    for (const auto& c : docwizardtest::documentCases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const docwizard::Preview preview =
            previewDocuments(c.answers, QDir::toNativeSeparators(folder.path()));
        EXPECT_TRUE(preview.refusal.isEmpty()) << preview.refusal.toStdString();
        std::size_t shown = 0;
        for (int target = 0; target < 5; ++target) {
            if (!docwizardtest::hasFixture(c.name, target)) {
                continue;
            }
            ASSERT_LT(shown, preview.documents.size());
            const docwizard::DocumentPreview& document = preview.documents[shown++];
            EXPECT_EQ(document.fileName, docwizardtest::targetFileName(target, c.answers));
            const platform::ShiftJis::Decoded expected =
                platform::ShiftJis::decode(docwizardtest::readFixture(c.name, target));
            ASSERT_TRUE(expected.ok);
            EXPECT_EQ(document.text, expected.text) << docwizardtest::fixtureFileName(target);
            EXPECT_TRUE(document.unmappable.isEmpty());
        }
        EXPECT_EQ(shown, preview.documents.size());
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the preview writes nothing";
    }
}

TEST(DocumentPreview, MarksAndListsEveryCharacterCodePage932CannotHold) {
    // é, a character beyond the BMP and a Korean syllable, on three lines.
    const QString text = QStringLiteral("caf\u00e9 ok\r\nline two \U0001F600!\r\n\uD55C\u00e9\r\n");
    const docwizard::DocumentPreview preview = previewText(text);
    EXPECT_EQ(preview.text, text) << "each stands as itself; the rest decodes back unchanged";
    const struct {
        char32_t codePoint;
        qsizetype line, column;
    } expected[] = {{0xE9, 1, 3}, {0x1F600, 2, 9}, {0xD55C, 3, 0}, {0xE9, 3, 1}};
    ASSERT_EQ(preview.unmappable.size(), qsizetype(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const docwizard::UnmappableCharacter& c = preview.unmappable[qsizetype(i)];
        EXPECT_EQ(c.codePoint, expected[i].codePoint);
        EXPECT_EQ(c.line, expected[i].line);
        EXPECT_EQ(c.column, expected[i].column);
        EXPECT_EQ(QStringView(preview.text).sliced(c.index).toUcs4().value(0), c.codePoint);
    }
}

TEST(DocumentPreview, TellsTheRefusalTheRunWouldMake) {
    docwizard::AnswerTable answers = docwizardtest::documentCase("full").answers;
    answers.TD[21] = QStringLiteral("caf\u00e9");
    QTemporaryDir folder;
    const docwizard::Preview preview = previewDocuments(answers, QDir::toNativeSeparators(folder.path()));
    EXPECT_TRUE(preview.refusal.contains(QStringLiteral("U+00E9"))) << preview.refusal.toStdString();
    bool marked = false;
    for (const auto& document : preview.documents) {
        marked = marked || !document.unmappable.isEmpty();
    }
    EXPECT_TRUE(marked);
}

} // namespace

namespace {

// A text made only of what code page 932 lacks is listed whole, in about the time any text takes.
TEST(DocumentPreview, ATextFullOfUnmappableCharactersIsListedWhole) {
    QString text;
    for (int line = 0; line < 400; ++line) {
        text += QString(50, QChar(0xD55C)) + QStringLiteral("\r\n");
    }
    const docwizard::DocumentPreview preview = previewText(text);
    EXPECT_EQ(preview.text, text);
    ASSERT_EQ(preview.unmappable.size(), 20000);
    EXPECT_EQ(preview.unmappable.last().line, 400);
    EXPECT_EQ(preview.unmappable.last().column, 49);
    EXPECT_EQ(preview.unmappable[50].line, 2);
    EXPECT_EQ(preview.unmappable[50].column, 0);
}

// A usage and a history in Korean: every letter is in two answers, and each is placed in the
// first of them that the documents carry.
TEST(DocumentPreview, LettersThatSeveralAnswersHoldArePlacedInTheFirstAnswer) {
    docwizard::AnswerTable answers = docwizardtest::documentCase("full").answers;
    QString korean;
    for (int i = 0; i < 20000; ++i) {
        korean += QChar(0xAC00 + i % 50);
    }
    answers.TD[21] = korean;
    answers.TD[22] = korean;
    QTemporaryDir folder;
    const docwizard::Preview preview = previewDocuments(answers, QDir::toNativeSeparators(folder.path()));
    qsizetype placed = 0;
    for (const docwizard::DocumentPreview& document : preview.documents) {
        for (const docwizard::UnmappableCharacter& c : document.unmappable) {
            ASSERT_EQ(c.place, 21) << document.fileName.toStdString();
            ++placed;
        }
    }
    EXPECT_EQ(placed, 40000) << "使用方法.txt and 履歴.txt";
}

} // namespace
