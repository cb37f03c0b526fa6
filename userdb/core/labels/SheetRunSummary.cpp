/*
 * Builds the Japanese messages shown before and after a run from the lists of records that
 * printing reports. unfitQuestion() serves the list made before the run, and summarizeRun() the
 * report made after it, with listedRecords() naming the records under each heading. Lines are
 * separated by CR, and long lists are cut at kListedNames so that the message stays short.
 */
#include "labels/SheetRunSummary.h"

#include "labels/LabelSelection.h"

#include <QStringList>

namespace userdb {

namespace {

const QChar CR = QChar(13);
constexpr std::size_t kListedNames = 10; // records named in a report before "ほか"

} // namespace

QString listedRecords(const RecordTable& table, const std::vector<int>& rows) {
    QStringList names;
    for (std::size_t k = 0; k < rows.size() && k < kListedNames; ++k) {
        names << QStringLiteral("　") + recordName(table, rows[k]);
    }
    // With 12 rows, ten names are followed by a line saying 2 more.
    if (rows.size() > kListedNames) {
        names << QStringLiteral("　ほか %1 件").arg(rows.size() - kListedNames);
    }
    return names.join(CR);
}

QString unfitQuestion(const RecordTable& table, const std::vector<UnfitLabel>& unfit, bool noneLeft) {
    QStringList lines{QStringLiteral("次の %1件のレコードは、宛名の文字をすべてはラベルに収められません。")
                          .arg(unfit.size())};
    for (std::size_t k = 0; k < unfit.size() && k < kListedNames; ++k) {
        // Name and reason are filled in by one arg() call, so a "%2" inside a record's name is not
        // replaced by the reason.
        lines << QStringLiteral("　%1: %2").arg(recordName(table, unfit[k].record), unfit[k].problem);
    }
    if (unfit.size() > kListedNames) {
        lines << QStringLiteral("　ほか %1 件").arg(unfit.size() - kListedNames);
    }
    lines << QString()
          << (noneLeft
                  ? QStringLiteral("印刷できるラベルがありません。")
                  : QStringLiteral(
                        "これらのレコードを除いて続けますか？（「いいえ」で戻って、住所を直すかラベル用紙"
                        "を選び直せます）"));
    return lines.join(CR);
}

RunSummary summarizeRun(const SheetRunReport& done, const RecordTable& table, const RunDestination& to) {
    RunSummary summary;
    if (to.pdf) {
        // The path is appended after arg() has done its work, so a percent sign in a file name
        // stays as it is.
        summary.text = QStringLiteral("%1枚のラベルを %2ページの PDF ファイルに保存しました。")
                           .arg(done.labelsPrinted)
                           .arg(done.pages) +
                       (to.where.isEmpty() ? QString() : CR + QStringLiteral("保存先: ") + to.where);
    } else {
        summary.text = QStringLiteral("%1枚のラベルを %2ページに印刷しました。")
                           .arg(done.labelsPrinted)
                           .arg(done.pages) +
                       CR + QStringLiteral("プリンタ: ") + to.where;
    }
    // nextLabel counts from 0 but the user counts from 1, so 3 is shown as 4. For 0 there is no
    // line.
    if (done.nextLabel > 0) {
        summary.text +=
            CR + QStringLiteral("最後の用紙は %1枚目のラベルから使えます。").arg(done.nextLabel + 1);
    }
    const struct {
        // A reference into `done`, so the lists are not copied; the table does not outlive this
        // call.
        const std::vector<int>& records;
        QString heading;
    } problems[] = {
        {done.leftOut,
         QStringLiteral("宛名がラベルに収まらないため除いたレコード（印刷していません）: %1件")},
        {done.barcodeRefused,
         QStringLiteral("カスタマバーコードを印刷できなかったラベル（バーコードなしで印刷）: %1枚")},
        {done.barcodeTooWide,
         QStringLiteral("バーコードがラベルの幅に収まらなかったラベル（バーコードなしで印刷）: %1枚")},
    };
    for (const auto& problem : problems) {
        if (!problem.records.empty()) {
            // One non-empty list is enough to set the flag. The two CRs below leave a blank line
            // before each heading.
            summary.problems = true;
            summary.text += CR + QString(CR) + problem.heading.arg(problem.records.size()) + CR +
                            listedRecords(table, problem.records);
        }
    }
    return summary;
}

} // namespace userdb
