/*
 * Builds the answer tables that the document tests run on and locates the stored bytes each one
 * should yield. A case's name is also its folder under the fixture root, and a target index from 0
 * to 4 picks the file in it. Tests walk the case list, ask whether a fixture exists for a target,
 * then read it and compare bytes. The list is built once and shared read-only by its callers.
 */
#include <gtest/gtest.h>

#include "DocumentCases.h"

#include "ShiftJis.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace docwizardtest {

namespace {

using docwizard::AnswerTable;

// Leaves TD as a default AnswerTable has it, so a case states just the answers it needs.
AnswerTable table(std::array<int, 4> options, std::array<int, 6> payments) {
    AnswerTable t;
    t.OptionFlags = options;
    t.PaymentFlags = payments;
    t.PaymentCaptions = paymentCaptions();
    return t;
}

// Every answer given; the values hold what the documents must pass through untouched: markup
// characters, ASCII and full-width spaces, values of several lines, one ending in CR LF.
AnswerTable full() {
    AnswerTable t = table({1, 1, 1, 1}, {1, 0, 0, 0, 1, 0});
    auto& TD = t.TD;
    TD[0] = QStringLiteral("Quillet<&>テスト");
    TD[1] = QStringLiteral("QL-0042");
    TD[2] = QStringLiteral("QUILL042.LZH");
    TD[3] = QStringLiteral("山田 太郎");
    TD[4] = QStringLiteral("VBRUN300.DLL");
    TD[5] = QStringLiteral("PC-9801シリーズ／DOS/V");
    TD[6] = QStringLiteral("Windows 3.1 + Visual Basic 3.0");
    TD[7] = QStringLiteral("PC-9821Ap");
    TD[8] = QStringLiteral("486DX2 66MHz");
    TD[9] = QStringLiteral("14MB");
    TD[10] = QStringLiteral("340MB");
    TD[11] = QStringLiteral("1996年4月1日");
    TD[12] = QStringLiteral("シェアウェア");
    TD[13] = QStringLiteral("１０００円");
    TD[14] = QStringLiteral("1000");
    TD[15] = QStringLiteral("郵便振替／切手"); // typed without the leading "／"
    TD[16] = QStringLiteral("転載自由");
    TD[17] = QStringLiteral("雑誌への転載は事前にご連絡ください。\r\n（メールで結構です）");
    TD[18] = QStringLiteral("必ずバックアップを取ってください。\r\n");
    TD[19] = QStringLiteral("QUILL042.LZHを解凍して\r\nQUILLET.EXEを起動します。");
    TD[20] = QStringLiteral("ディレクトリごと削除してください。");
    TD[21] = QStringLiteral("質問に答えて［ＯＫ］を押すだけです。");
    TD[22] = QStringLiteral("1996/04/01 Ver1.00 公開\r\n1996/05/01 Ver1.01 修正");
    TD[23] = QStringLiteral("山田太郎");
    TD[24] = QStringLiteral("ヤマダタロウ");
    TD[25] = QStringLiteral("東京都千代田区\r\n1-2-3");
    TD[26] = QStringLiteral("00100-1");
    TD[27] = QStringLiteral("123456");
    TD[28] = QStringLiteral("SW0042");
    TD[29] = QStringLiteral("いろは銀行\r\nヤマダタロウ");
    return t;
}

// Option 0 is off while TD[21] is filled, so the read-me carries the usage text itself instead of
// a pointer to usage file. No payment flag is set, which leaves the typed ／方法１ alone in the
// payment line.
AnswerTable inlineTexts() {
    AnswerTable t = table({0, 0, 1, 1}, {0, 0, 0, 0, 0, 0});
    auto& TD = t.TD;
    TD[0] = QStringLiteral("ABC");
    TD[1] = QStringLiteral("12345");
    // A lone space looks blank but is not an empty string.
    TD[4] = QStringLiteral(" ");
    TD[7] = QStringLiteral("PC/AT互換機");
    TD[9] = QStringLiteral("8MB");
    TD[12] = QStringLiteral("フリーソフト");
    TD[15] = QStringLiteral("／方法１");
    TD[17] = QStringLiteral("営利目的の配布はお断りします。");
    TD[21] = QStringLiteral("起動して\r\n質問に答えます。\r\n");
    TD[22] = QStringLiteral("Ver0.9 試作");
    return t;
}

AnswerTable caution() {
    AnswerTable t = table({0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
    t.TD[18] = QStringLiteral("起動前に必ずバックアップを取ってください。");
    return t;
}

AnswerTable headers() {
    AnswerTable t = table({1, 0, 1, 0}, {1, 0, 0, 0, 1, 0});
    auto& TD = t.TD;
    TD[0] = QStringLiteral("Quillet");
    TD[1] = QStringLiteral("QL-0001");
    TD[2] = QStringLiteral("QUILLET.LZH");
    TD[14] = QStringLiteral("500");
    TD[22] = QStringLiteral("初版");
    return t;
}

} // namespace

std::array<QString, 6> paymentCaptions() {
    // Position ties a caption to its entry in PaymentFlags: flags {1, 0, 0, 0, 1, 0} offer entries
    // 0 and 4, 銀行振込 and NIFTY-Serve SW.
    return {QStringLiteral("銀行振込"),     QStringLiteral("小為替"),         QStringLiteral("図書券"),
            QStringLiteral("郵便貯金振込"), QStringLiteral("NIFTY-Serve SW"), QStringLiteral("現金書留")};
}

const std::vector<DocumentCase>& documentCases() {
    // Built on the first call and kept until the program ends, so references handed out here and
    // by documentCase() stay valid.
    static const std::vector<DocumentCase> cases = {
        {"full", full()},       {"inline", inlineTexts()}, {"empty", table({1, 1, 1, 1}, {0, 0, 0, 0, 0, 0})},
        {"caution", caution()}, {"headers", headers()},
    };
    return cases;
}

const DocumentCase& documentCase(const char* name) {
    for (const DocumentCase& c : documentCases()) {
        // Compares the characters, since == on two const char* would compare addresses.
        if (std::strcmp(c.name, name) == 0) {
            return c;
        }
    }
    throw std::invalid_argument(name);
}

const char* fixtureFileName(int target) {
    // The order must match kWriters in DocumentWriterTest.cpp, where one index picks both the
    // writer and its fixture.
    static const char* const names[] = {"readme.txt", "usage.txt", "history.txt", "form.txt", "homepage.htm"};
    return names[target];
}

QString fixturePath(const char* caseName, int target) {
    // QUILLET_FIXTURES has to expand to a string literal, as it is joined to the pattern at
    // compile time. Case "full" with target 1 gives full/usage.txt below that root.
    return QStringLiteral(QUILLET_FIXTURES "/%1/%2")
        .arg(QString::fromUtf8(caseName), fixtureFileName(target));
}

bool hasFixture(const char* caseName, int target) {
    // A missing file means that the case does not expect this document, and callers skip it.
    return QFileInfo::exists(fixturePath(caseName, target));
}

QByteArray readFixture(const char* caseName, int target) {
    return testsupport::readFile(fixturePath(caseName, target));
}

::testing::AssertionResult sameBytes(const QByteArray& actual, const QByteArray& expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    qsizetype at = 0;
    // When one side is a prefix of the other, the loop stops at the shorter length, and that is
    // the offset reported.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    // Starts the hex dump up to 24 bytes before the difference: at 100 it covers bytes 76 to 139,
    // at 10 it starts at 0.
    const qsizetype from = std::max<qsizetype>(0, at - 24);
    return ::testing::AssertionFailure()
           << "first difference at byte " << at << " (sizes " << actual.size() << " and " << expected.size()
           << ")\n  actual:   " << actual.mid(from, 64).toHex(' ').toStdString()
           << "\n  expected: " << expected.mid(from, 64).toHex(' ').toStdString() << "\n  actual text:\n"
           << platform::ShiftJis::decode(actual).text.toStdString() << "\n  expected text:\n"
           << platform::ShiftJis::decode(expected).text.toStdString();
}

} // namespace docwizardtest
