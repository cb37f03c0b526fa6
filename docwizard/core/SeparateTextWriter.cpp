#include "DocumentLiterals.h"
#include "DocumentWriters.h"

namespace docwizard {

namespace {

// The usage and history files share their layout: the first three facts, then the title and
// the text with no empty line between them. An empty text still leaves one empty line.
void writeSeparateText(platform::LineSink& out, const AnswerTable& answers, QStringView title,
                       const QString& text) {
    const auto& TD = answers.TD;
    if (!TD[0].isEmpty()) {
        out.writeLine(literals::kSoftwareNameHeader.toString() + TD[0]);
    }
    if (!TD[1].isEmpty()) {
        out.writeLine(literals::kFileNumberHeader.toString() + TD[1]);
    }
    if (!TD[2].isEmpty()) {
        out.writeLine(literals::kRegisteredNameHeader.toString() + TD[2]);
    }
    out.writeLine(title.toString() + QStringLiteral("\r\n") + text);
}

} // namespace

void writeUsage(platform::LineSink& out, const AnswerTable& answers) {
    writeSeparateText(out, answers, literals::kUsageTitle, answers.TD[21]);
}

void writeHistory(platform::LineSink& out, const AnswerTable& answers) {
    writeSeparateText(out, answers, literals::kHistoryTitle, answers.TD[22]);
}

} // namespace docwizard
