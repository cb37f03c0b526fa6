/*
 * Lets the user pick one backup of the data file and reports which row was picked. The constructor
 * fills the list from the backups it is given and wires the buttons; once the dialog is accepted,
 * the caller asks chosen() for the row. Nothing is opened or written here, so the exchange of
 * contents that the note announces is left to the caller.
 */
#include "BackupDialog.h"

#include "SpokenNames.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace userdb {

BackupDialog::BackupDialog(const std::vector<DataFileBackups::Backup>& backups, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("BackupDialog"));
    setWindowTitle(QStringLiteral("バックアップから戻す"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("backupList"));
    for (const DataFileBackups::Backup& backup : backups) {
        // A count below zero marks a backup that could not be read. It keeps its row, since
        // leaving it out would shift the rows after it against `backups`.
        const QString records = backup.records < 0 ? QStringLiteral("読めないファイル")
                                                   : QStringLiteral("%1 件").arg(backup.records);
        m_list->addItem(backup.saved.toString(QStringLiteral("yyyy年M月d日 H:mm:ss")) + QStringLiteral("　") +
                        records);
    }
    m_list->setCurrentRow(0);
    QLabel* label = new QLabel(QStringLiteral("保存したときのデータファイル(&L):"), this);
    label->setBuddy(m_list);
    // A list takes no name from its buddy for a screen reader.
    m_list->setAccessibleName(platform::spokenCaption(label->text()));
    QLabel* note = new QLabel(QStringLiteral("選んだバックアップが今の内容に代わります。"
                                             "データファイルは、次に保存したときに書き換わります。"),
                              this);
    note->setWordWrap(true);

    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("開く"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(note);
    layout->addWidget(buttons);
    m_list->setFocus();
}

// Rows were added in the order of `backups`, so this is an index into that vector, or -1 when no
// row is current, as in an empty list.
int BackupDialog::chosen() const {
    return m_list->currentRow();
}

} // namespace userdb
