#pragma once

#include "records/RecordTable.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace userdb {

// How a CSV file of the records is written: UTF-8 with a byte order mark, which spreadsheet
// programs need to tell it from the system's code page, or code page 932 as the data file is.
enum class CsvEncoding { Utf8WithBom, ShiftJis };

inline constexpr int kCsvColumnCount = kScreenFieldCount + kFlagCount; // 65

// A flag's column when its caption is empty: "フラグ1" to "フラグ54".
QString csvFlagColumnName(int flag);
// The header row: the eleven field captions, then the 54 flag captions.
QStringList csvHeader(const FlagCaptions& captions);
// A column as spreadsheet programs name it: "A" to "Z", "AA"...
QString spreadsheetColumn(int column);

// A spreadsheet program reads a cell beginning with "=", "+", "-" or "@" as a formula, which a
// stranger's text must never become: such a value is written after an apostrophe, which makes the
// cell text. So that every value comes back as it was, a value that begins with an apostrophe
// followed by one of those or by another apostrophe gets one more; a cell read loses the first
// apostrophe only there.
QString markedAsText(const QString& value);
void removeTextMark(QString& cell);

// A place in a file that keeps it from being read or written, for a message.
struct CsvProblem {
    qint64 order = 0; // rows first, then columns
    QString text;
};
// At most 20 places, one a line (CR), and how many more there are.
QString listProblems(std::vector<CsvProblem> problems);

// The same for a reader that meets places one by one: only those it will show are kept, so that a
// file of a million bad cells costs no more than one of twenty.
class CsvProblems {
public:
    static constexpr std::size_t kShown = 20;
    // `text` is called only when the place is among those shown.
    template <typename Text> void add(qint64 order, Text&& text) {
        ++m_count;
        if (m_kept.size() == kShown && order >= m_kept.back().order) {
            return;
        }
        const auto at = std::upper_bound(m_kept.begin(), m_kept.end(), order,
                                         [](qint64 o, const CsvProblem& p) { return o < p.order; });
        m_kept.insert(at, CsvProblem{order, text()});
        if (m_kept.size() > kShown) {
            m_kept.pop_back();
        }
    }
    bool empty() const { return m_count == 0; }
    QString list() const; // as listProblems()

private:
    std::vector<CsvProblem> m_kept; // in order
    std::size_t m_count = 0;
};

} // namespace userdb
