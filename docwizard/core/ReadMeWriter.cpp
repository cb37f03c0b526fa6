#include "DocumentLiterals.h"
#include "DocumentWriters.h"

namespace docwizard {

namespace {

struct HeaderLine {
    QStringView literal;
    int answer; // index into TD
};

// The facts at the top of the ReadMe, each written only when its answer is not empty. The
// spaces are part of the layout: ASCII and ideographic (U+3000) ones line the labels up in a
// proportional Japanese font, and the four indented lines sit under 【開発　環境】.
constexpr HeaderLine kHeaderLines[] = {
    {literals::kSoftwareNameHeader, 0},
    {literals::kFileNumberHeader, 1},
    {literals::kRegisteredNameHeader, 2},
    {u"【著作権  者】", 3},
    {u"【必要ＤＬＬ】", 4},
    {u"【対応  機種】", 5},
    {u"【開発　環境】", 6},
    {u"　　　　　　　　機種　:", 7},
    {u"　　　　　　　 ＣＰＵ :", 8},
    {u"　　　　　　　メモリー:", 9},
    {u"　　　　　　　　ＨＤ　:", 10},
    {u"【掲  載  日】", 11},
    {u"【ｿﾌﾄｳｪｱ種別】", 12},
    {u"【　金　額　】", 13},
    {u"【配布／転載】", 16},
};

// The lines of the additional facts, in the same style, each only when its fact is given: the
// version under the software's name, the contact and the homepage under the copyright holder.
constexpr QStringView kVersionHeader = u"【バージョン】";
constexpr QStringView kContactHeader = u"【連  絡  先】"; // two ASCII spaces in each gap
constexpr QStringView kHomepageHeader = u"【ホームページ】";
constexpr int kSoftwareName = 0;
constexpr int kCopyrightHolder = 3;

void writeFactLine(platform::LineSink& out, QStringView header, const QString& fact) {
    if (!fact.isEmpty()) {
        out.writeLine(header.toString() + fact);
    }
}

// The text placed under the distribution terms stands on its own, with no label.
constexpr int kUnderDistributionTerms = 17;

constexpr int kCaution = 18;
constexpr int kInstallation = 19;
constexpr int kRemoval = 20;
constexpr int kUsage = 21;
constexpr int kHistory = 22;

// Two empty lines, the title, the body: one write, so that a body ending in a line break is
// followed by an empty line of its own.
void writeSection(platform::LineSink& out, QStringView title, QStringView body) {
    QString text;
    text += u"\r\n\r\n";
    text += title;
    text += u"\r\n";
    text += body;
    out.writeLine(text);
}

} // namespace

void writeReadMe(platform::LineSink& out, const AnswerTable& answers) {
    const auto& TD = answers.TD;
    for (const HeaderLine& header : kHeaderLines) {
        if (!TD[header.answer].isEmpty()) {
            out.writeLine(header.literal.toString() + TD[header.answer]);
        }
        if (header.answer == kSoftwareName) {
            writeFactLine(out, kVersionHeader, answers.Facts.version);
        } else if (header.answer == kCopyrightHolder) {
            writeFactLine(out, kContactHeader, answers.Facts.mailAddress);
            writeFactLine(out, kHomepageHeader, answers.Facts.homepageUrl);
        }
    }
    if (!TD[kUnderDistributionTerms].isEmpty()) {
        out.writeLine(TD[kUnderDistributionTerms]);
    }

    if (!TD[kCaution].isEmpty()) {
        writeSection(out, u"＜＜注意＞＞", TD[kCaution]);
    }
    if (!TD[kInstallation].isEmpty()) {
        writeSection(out, u"★★★★インストールの方法★★★★", TD[kInstallation]);
    }
    if (!TD[kRemoval].isEmpty()) {
        writeSection(out, u"★★★★アンインストールの方法★★★★", TD[kRemoval]);
    }
    // Whether the section is there depends on the answer alone; the option only decides whether
    // it carries the text or sends the reader to the separate file.
    if (!TD[kUsage].isEmpty()) {
        writeSection(out, literals::kUsageTitle,
                     answers.OptionFlags[0] == 1 ? QStringView(u"［使用方法.txt］をお読みください。")
                                                 : QStringView(TD[kUsage]));
    }
    if (!TD[kHistory].isEmpty()) {
        writeSection(out, literals::kHistoryTitle,
                     answers.OptionFlags[1] == 1 ? QStringView(u"［履歴.txt］をお読みください。")
                                                 : QStringView(TD[kHistory]));
    }
}

} // namespace docwizard
