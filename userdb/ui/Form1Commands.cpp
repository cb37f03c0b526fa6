// Form1's commands beside the designed buttons: 検索 and レコードへ移動 in 編集, the CSV files in
// ファイル. Every move they make is the move of the scroll bar: the screen is stored into the
// record being left (MHozon) and the new record shown (Hyouzi).
#include "Form1.h"

#include "FindDialog.h"
#include "GoToRecordDialog.h"
#include "records/CsvExport.h"
#include "records/CsvMerge.h"
#include "records/RecordSearch.h"

#include "FileReplace.h"
#include "QtFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

namespace userdb {

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The types offered when writing, in the order of CsvEncoding; UTF-8 first, as it is what
// spreadsheet programs open with the Japanese intact.
QStringList csvWriteFilters() {
    return {QStringLiteral("CSV UTF-8 (BOM付き) (*.csv)"), QStringLiteral("CSV シフトJIS (*.csv)")};
}

} // namespace

void Form1::setFileDialog(platform::FileDialog& files) {
    m_files = &files;
}

platform::FileDialog& Form1::files() {
    if (!m_files) {
        m_ownFiles = std::make_unique<platform::QtFileDialog>(this);
        m_files = m_ownFiles.get();
    }
    return *m_files;
}

void Form1::addCsvActions(QMenu* file) {
    file->addSeparator();
    QAction* write = file->addAction(QStringLiteral("CSVに書き出す(&E)…"), this, &Form1::writeCsvFile);
    write->setObjectName(QStringLiteral("actionCsvExport"));
    QAction* read = file->addAction(QStringLiteral("CSVから読み込む(&I)…"), this, &Form1::readCsvFile);
    read->setObjectName(QStringLiteral("actionCsvImport"));
}

void Form1::addRecordActions(QMenu* edit) {
    const auto add = [&](const QString& caption, const char* name, const QKeySequence& keys, auto slot) {
        QAction* action = edit->addAction(caption, this, slot);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
    };
    add(QStringLiteral("検索(&F)…"), "actionFind", QKeySequence::Find, &Form1::showFindDialog);
    add(QStringLiteral("次を検索(&N)"), "actionFindNext", QKeySequence::FindNext,
        [this] { findAgain(true); });
    add(QStringLiteral("前を検索(&V)"), "actionFindPrevious", QKeySequence::FindPrevious,
        [this] { findAgain(false); });
    edit->addSeparator();
    add(QStringLiteral("レコードへ移動(&G)…"), "actionGoToRecord", QKeySequence(Qt::CTRL | Qt::Key_G),
        &Form1::showGoToRecord);
    // From any control, so that a user typing in a field need not leave it.
    add(QStringLiteral("次のレコード(&D)"), "actionNextRecord", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
        [this] { HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd); });
    add(QStringLiteral("前のレコード(&U)"), "actionPreviousRecord", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
        [this] { HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub); });
}

void Form1::moveTo(int record) {
    if (HScroll1->value() != record) {
        HScroll1->setValue(record); // the Change event stores and shows
    } else {
        HScroll1_Change(); // the shown record itself: stored, and shown again
    }
}

void Form1::showFindDialog() {
    if (!m_findDialog) {
        m_findDialog = new FindDialog(this);
        connect(m_findDialog, &FindDialog::findNext, this, [this] { findAgain(true); });
        connect(m_findDialog, &FindDialog::findPrevious, this, [this] { findAgain(false); });
    }
    m_findDialog->present();
}

void Form1::findAgain(bool forward) {
    if (!m_findDialog || m_findDialog->text().isEmpty()) {
        showFindDialog(); // nothing to find yet
        return;
    }
    MHozon(); // the shown record is searched as it stands on screen
    const RecordSearch search(m_findDialog->text(), m_findDialog->field());
    const std::optional<SearchMatch> match =
        forward ? search.next(UserTable, CurrentRecord) : search.previous(UserTable, CurrentRecord);
    if (!match) {
        m_messages.show(QStringLiteral("「%1」は見つかりませんでした。").arg(m_findDialog->text()),
                        platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    moveTo(match->record);
    QLineEdit* field = Text1[std::size_t(match->field)];
    activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    field->setSelection(int(match->start), int(match->length));
}

void Form1::showGoToRecord() {
    GoToRecordDialog dialog(UserTable.recordCount(), CurrentRecord, this);
    if (dialog.exec() == QDialog::Accepted) {
        moveTo(dialog.record());
    }
}

void Form1::writeCsvFile() {
    const QStringList filters = csvWriteFilters();
    const auto chosen = files().fileToSave(
        QStringLiteral("CSVに書き出す"),
        QFileInfo(m_dataFilePath).absoluteDir().filePath(QStringLiteral("Rostera.csv")), filters, 0);
    if (!chosen) {
        return;
    }
    MHozon(); // what is on screen goes out, as with 保存
    const CsvEncoding encoding = chosen->filter == 1 ? CsvEncoding::ShiftJis : CsvEncoding::Utf8WithBom;
    const platform::Result<QByteArray> bytes = exportCsv(UserTable, flagCaptions(), encoding);
    if (!bytes) {
        m_messages.show(bytes.message(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (const platform::Result<> written = platform::replaceFile(chosen->path, bytes.value()); !written) {
        m_messages.show(QStringLiteral("CSVファイルに書き出せませんでした。\r%1").arg(written.message()),
                        platform::Buttons::Ok, platform::Icon::Critical);
        return;
    }
    m_messages.show(QStringLiteral("%1 件のレコードを「%2」に書き出しました。")
                        .arg(UserTable.recordCount())
                        .arg(shownPath(chosen->path)),
                    platform::Buttons::Ok, platform::Icon::Information);
}

void Form1::readCsvFile() {
    const auto chosen =
        files().fileToOpen(QStringLiteral("CSVから読み込む"), QFileInfo(m_dataFilePath).absolutePath(),
                           {QStringLiteral("CSV ファイル (*.csv)"), QStringLiteral("すべてのファイル (*)")});
    if (!chosen) {
        return;
    }
    MHozon();
    FlagCaptions captions = flagCaptions();
    const CsvMerge merge = mergeCsvFile(chosen->path, UserTable, captions);
    if (merge.captionsTaken) {
        for (int k = 0; k < kFlagCount; ++k) {
            Text3[std::size_t(k)]->setText(captions[std::size_t(k)]);
            Text3[std::size_t(k)]->setCursorPosition(0);
        }
    }
    if (merge.added > 0) {
        HScroll1->setMaximum(UserTable.recordCount() - 1);
        if (merge.replacedEmpty) {
            showCounter(); // the screen showed the record that gave way: nothing to store
            Hyouzi();
        } else {
            moveTo(merge.firstAdded);
        }
    }
    m_messages.show(merge.summary, platform::Buttons::Ok, merge.icon);
}

} // namespace userdb
