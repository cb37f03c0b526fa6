/*
 * Merges the records of a CSV file into a table and words the outcome for the user. The file is
 * opened and parsed first; the table and the captions change only after importCsv() has succeeded
 * with at least one record, so each earlier return leaves both as they were. The summary needs
 * just the import result and the path, so it is ready before the table changes.
 */
#include "records/CsvMerge.h"

#include "records/CsvImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace userdb {

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString summaryOf(const CsvImport& imported, const QString& path) {
    QStringList summary;
    if (imported.records.empty()) {
        summary.append(QStringLiteral("「%1」には読み込むレコードがありません。").arg(shownPath(path)));
    } else {
        summary.append(QStringLiteral("%1 件のレコードを追加しました。").arg(imported.records.size()));
        // Told only along with records: mergeCsvFile() returns before taking the captions when
        // there are none.
        if (imported.captions) {
            summary.append(QStringLiteral("フラグの見出しもファイルから読み込みました。"));
        }
    }
    if (!imported.ignoredColumns.isEmpty()) {
        QString columns = imported.ignoredColumns.join(u'、');
        if (imported.moreIgnoredColumns > 0) {
            columns += QStringLiteral("、ほか %1 列").arg(imported.moreIgnoredColumns);
        }
        summary.append(QStringLiteral("次の列は項目にもフラグにも当たらないため、読み込んでいません:\r") +
                       columns);
    }
    if (imported.emptyRowsSkipped > 0) {
        summary.append(QStringLiteral("空の行 %1 行は飛ばしました。").arg(imported.emptyRowsSkipped));
    }
    if (!imported.records.empty()) {
        summary.append(QStringLiteral("データファイルには、次に保存したときに書き込まれます。"));
    }
    return summary.join(u'\r');
}

} // namespace

CsvMerge mergeCsvFile(const QString& path, RecordTable& table, FlagCaptions& captions) {
    CsvMerge merge;
    const QString cannotRead = QStringLiteral("CSVファイル「%1」を読み込めません。\r").arg(shownPath(path));
    QFile file(path); // read in pieces: a file of millions of cells need not fit in memory
    if (!file.open(QIODevice::ReadOnly)) {
        merge.summary = cannotRead + file.errorString();
        merge.icon = platform::Icon::Critical;
        return merge;
    }
    // A lone empty record counts as 0 rows, so the import may use the full capacity. With 10 real
    // records `before` is 10, and the first new one lands in row 10.
    const bool replacesEmpty = isOneEmptyRecord(table);
    const int before = replacesEmpty ? 0 : table.recordCount();
    platform::Result<CsvImport> imported = importCsv(file, captions, kRecordCapacity - before);
    if (!imported) {
        merge.summary = cannotRead + imported.message();
        merge.icon = platform::Icon::Exclamation;
        return merge;
    }
    merge.summary = summaryOf(*imported, path);
    if (imported->records.empty()) {
        return merge;
    }
    // Removes the lone empty record if it gives way; otherwise the count stays the same. The room
    // passed to importCsv() keeps the loop within capacity.
    table.setRecordCount(before);
    for (const Record& record : imported->records) {
        table.appendRecord(record);
    }
    merge.added = int(imported->records.size());
    merge.firstAdded = before;
    merge.replacedEmpty = replacesEmpty;
    if (imported->captions) {
        captions = *imported->captions;
        merge.captionsTaken = true;
    }
    return merge;
}

} // namespace userdb
