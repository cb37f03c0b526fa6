// Form1's commands beside the designed buttons: 検索 and レコードへ移動 in 編集, the CSV files in
// ファイル. Every move they make is the move of the scroll bar: the screen is stored into the
// record being left (MHozon) and the new record shown (Hyouzi).
#include "Form1.h"

#include "BackupDialog.h"
#include "FindDialog.h"
#include "GoToRecordDialog.h"
#include "records/CsvExport.h"
#include "records/CsvMerge.h"
#include "records/DataFile.h"
#include "records/DataFileBackups.h"
#include "records/RecordSearch.h"

#include "FileReplace.h"
#include "QtFileDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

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
        return action;
    };
    add(QStringLiteral("検索(&F)…"), "actionFind", QKeySequence::Find, &Form1::showFindDialog);
    add(QStringLiteral("次を検索(&N)"), "actionFindNext", QKeySequence::FindNext,
        [this] { findAgain(true); });
    add(QStringLiteral("前を検索(&V)"), "actionFindPrevious", QKeySequence::FindPrevious,
        [this] { findAgain(false); });
    edit->addSeparator();
    add(QStringLiteral("レコードへ移動(&M)…"), "actionGoToRecord", QKeySequence(Qt::CTRL | Qt::Key_G),
        &Form1::showGoToRecord);
    // From any control, so that a user typing in a field need not leave it.
    add(QStringLiteral("次のレコード(&D)"), "actionNextRecord", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
        [this] { moveBy(1); });
    add(QStringLiteral("前のレコード(&W)"), "actionPreviousRecord", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
        [this] { moveBy(-1); });
    edit->addSeparator();
    // Past the 108 stops of the flags and their captions, which Tab passes one by one: the
    // screen's three areas (the fields, the flags, the buttons with the offsets and the bar).
    add(QStringLiteral("次の区画へ(&K)"), "actionNextArea", QKeySequence(Qt::CTRL | Qt::Key_Tab),
        [this] { focusNextArea(true); });
    QAction* previousArea =
        add(QStringLiteral("前の区画へ(&J)"), "actionPreviousArea",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { focusNextArea(false); });
    // The window system sends Shift+Tab as Backtab.
    previousArea->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
}

void Form1::moveBy(int step) {
    const int record = CurrentRecord + step;
    if (record < 0 || record >= UserTable.recordCount()) {
        // Past either end there is no record to go to; a new one is 新規's (Ctrl+N), never made
        // by a move. The beep says the key was heard.
        QApplication::beep();
        return;
    }
    HScroll1->setValue(record); // the Change event stores and shows
}

void Form1::focusNextArea(bool forward) {
    const std::array<QWidget*, 3> firsts = {text1(Field::UserId), Check1[0], Command1[0]};
    QWidget* focus = QApplication::focusWidget();
    // The area of the focus: the fields, then the flags with their captions, then the rest.
    int area = 2;
    if (std::find(Text1.begin(), Text1.end(), focus) != Text1.end()) {
        area = 0;
    } else if (std::find(Check1.begin(), Check1.end(), focus) != Check1.end() ||
               std::find(Text3.begin(), Text3.end(), focus) != Text3.end()) {
        area = 1;
    }
    const int next = (area + (forward ? 1 : 2)) % 3;
    firsts[std::size_t(next)]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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
    m_findDialog->keepClearOf(QRect(field->mapToGlobal(QPoint(0, 0)), field->size()));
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

void Form1::addBackupActions(QMenu* file) {
    file->addSeparator();
    QAction* restore =
        file->addAction(QStringLiteral("バックアップから戻す(&B)…"), this, &Form1::restoreBackup);
    restore->setObjectName(QStringLiteral("actionRestoreBackup"));
}

// A backup takes the table's place as a file read at start-up does; the data file changes at the
// next 保存, which keeps the list it replaces as a backup in its turn. What was never saved has no
// backup: giving it up is asked first, いいえ keeping it.
void Form1::restoreBackup() {
    const std::vector<DataFileBackups::Backup> backups = DataFileBackups::list(m_dataFilePath);
    if (backups.empty()) {
        m_messages.show(
            QStringLiteral("バックアップはまだありません。保存するたびに、その前のデータファイルが"
                           "フォルダー「%1」に残ります（新しいものから %2 個まで）。")
                .arg(shownPath(DataFileBackups::folder(m_dataFilePath)))
                .arg(DataFileBackups::kKept),
            platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    BackupDialog dialog(backups, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen() < 0) {
        return;
    }
    const DataFileBackups::Backup& chosen = backups[std::size_t(dialog.chosen())];
    RecordTable table;
    FlagCaptions captions;
    if (const auto read = DataFile::read(chosen.path, table, captions); !read) {
        m_messages.show(read.message() + QStringLiteral("\r今の内容はそのままです。"), platform::Buttons::Ok,
                        platform::Icon::Critical);
        return;
    }
    MHozon();
    if (!DataFile::isSaved(m_dataFilePath, UserTable, flagCaptions()) &&
        m_messages.showWith(QStringLiteral("今の内容には、データファイルに保存していない変更があります。"
                                           "バックアップを開くと、その変更は失われます。開きますか？"),
                            platform::Buttons::YesNo, platform::Icon::Exclamation,
                            {platform::Answer::No}) != platform::Answer::Yes) {
        return;
    }
    UserTable = std::move(table);
    if (UserTable.recordCount() == 0) {
        UserTable.setRecordCount(1); // an empty database is one empty record
    }
    for (int k = 0; k < kFlagCount; ++k) {
        Text3[std::size_t(k)]->setText(captions[std::size_t(k)]);
        Text3[std::size_t(k)]->setCursorPosition(0);
    }
    CurrentRecord = 0;
    {
        // Not a move: the screen belongs to the table given up, and must not be stored into this one.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setMaximum(UserTable.recordCount() - 1);
        HScroll1->setValue(0);
    }
    showCounter();
    Hyouzi();
    m_messages.show(QStringLiteral("%1 に保存したデータファイル（%2 件）を開きました。"
                                   "データファイルは、次に保存したときにこの内容で書き換わります。")
                        .arg(chosen.saved.toString(QStringLiteral("yyyy年M月d日 H:mm:ss")))
                        .arg(UserTable.recordCount()),
                    platform::Buttons::Ok, platform::Icon::Information);
}

} // namespace userdb
