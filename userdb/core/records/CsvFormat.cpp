/*
 * Holds the column names and the text mark of the CSV format, and turns collected problems into
 * message text. Marking and unmarking both rely on hasTextMark(), so a value marked by
 * markedAsText() comes back unchanged from removeTextMark().
 */
#include "records/CsvFormat.h"

#include <algorithm>

namespace userdb {

QString csvFlagColumnName(int flag) {
    return QStringLiteral("フラグ%1").arg(flag + 1);
}

QStringList csvHeader(const FlagCaptions& captions) {
    QStringList header;
    header.reserve(kCsvColumnCount);
    for (int i = 0; i < kScreenFieldCount; ++i) {
        header.append(fieldCaption(i));
    }
    for (int k = 0; k < kFlagCount; ++k) {
        const QString& caption = captions[std::size_t(k)];
        header.append(caption.isEmpty() ? csvFlagColumnName(k) : caption);
    }
    return header;
}

QString spreadsheetColumn(int column) {
    QString name;
    // Letters come out from the right, in a base 26 that has no zero, hence n - 1: column 64
    // starts with n = 65, giving M, then n = 2 gives B, so "BM".
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        name.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return name;
}

namespace {

bool startsFormula(QChar c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@';
}

bool hasTextMark(QStringView cell) {
    // An apostrophe alone is no mark, so it is written and read back as it is.
    return cell.size() > 1 && cell[0] == u'\'' && (startsFormula(cell[1]) || cell[1] == u'\'');
}

// `count` may be larger than `inOrder`, since CsvProblems keeps only what it shows. For 25
// problems there are 20 lines and a last one for the other 5.
QString listed(const std::vector<CsvProblem>& inOrder, std::size_t count) {
    QStringList lines;
    for (std::size_t i = 0; i < inOrder.size() && i < CsvProblems::kShown; ++i) {
        lines.append(inOrder[i].text);
    }
    if (count > CsvProblems::kShown) {
        lines.append(QStringLiteral("ほか %1 か所").arg(count - CsvProblems::kShown));
    }
    return lines.join(u'\r');
}

} // namespace

QString markedAsText(const QString& value) {
    if (!value.isEmpty() && (startsFormula(value[0]) || hasTextMark(value))) {
        return QChar(u'\'') + value;
    }
    return value;
}

void removeTextMark(QString& cell) {
    if (hasTextMark(cell)) {
        cell.remove(0, 1);
    }
}

QString listProblems(std::vector<CsvProblem> problems) {
    std::stable_sort(problems.begin(), problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.order < b.order; });
    return listed(problems, problems.size());
}

QString CsvProblems::list() const {
    return listed(m_kept, m_count);
}

} // namespace userdb
