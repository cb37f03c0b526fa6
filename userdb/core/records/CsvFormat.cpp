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
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        name.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return name;
}

QString listProblems(std::vector<CsvProblem> problems) {
    constexpr std::size_t kShown = 20;
    std::stable_sort(problems.begin(), problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.order < b.order; });
    QStringList lines;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) {
        lines.append(problems[i].text);
    }
    if (problems.size() > kShown) {
        lines.append(QStringLiteral("ほか %1 か所").arg(problems.size() - kShown));
    }
    return lines.join(u'\r');
}

} // namespace userdb
