/*
 * Lists the problems of a finished mailing check, one row each, and lets the user pick one to see
 * its record. The constructor fills the list once from the table and the check, and keeps neither.
 * Activating a row and pressing the show button both end in chooseCurrent(), which closes the
 * dialog and reports the record; the close button reports nothing.
 */
#include "MailingCheckDialog.h"

#include "labels/LabelSelection.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace userdb {

namespace {

constexpr int kRecordRole = Qt::UserRole;

} // namespace

MailingCheckDialog::MailingCheckDialog(const RecordTable& table, const MailingCheck& check, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MailingCheckDialog"));
    setWindowTitle(QStringLiteral("宛名の点検"));
    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(mailingCheckSummary(check), this);
    summary->setObjectName(QStringLiteral("checkSummary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("problemList"));
    m_list->setAccessibleName(QStringLiteral("問題のあるレコード"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("レコード"), QStringLiteral("問題"), QStringLiteral("詳しく")});
    for (const MailingProblem& problem : check.problems) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, recordName(table, problem.record));
        item->setText(1, mailingProblemName(problem.kind));
        item->setText(2, problem.detail);
        item->setToolTip(2, problem.detail);
        // The record's number travels with the item unseen, since column 0 holds only text to read
        // and chooseCurrent() needs the number.
        item->setData(0, kRecordRole, problem.record);
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    m_list->setMinimumSize(720, 280);
    layout->addWidget(m_list, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* show =
        buttons->addButton(QStringLiteral("レコードを表示(&S)"), QDialogButtonBox::ActionRole);
    show->setObjectName(QStringLiteral("showRecordButton"));
    show->setEnabled(false);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(buttons);
    // The signal passes the previous item too, which the lambda leaves out. A null item, when
    // nothing is current any more, disables the button again.
    connect(m_list, &QTreeWidget::currentItemChanged, show,
            [show](QTreeWidgetItem* item) { show->setEnabled(item); });
    connect(m_list, &QTreeWidget::itemActivated, this, &MailingCheckDialog::chooseCurrent);
    connect(show, &QPushButton::clicked, this, &MailingCheckDialog::chooseCurrent);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void MailingCheckDialog::chooseCurrent() {
    if (const QTreeWidgetItem* item = m_list->currentItem()) {
        const int record = item->data(0, kRecordRole).toInt();
        // The number is already copied out of the item. accept() hides the dialog before the
        // signal goes out, so the receiver acts with the list gone from the screen.
        accept();
        emit recordChosen(record);
    }
}

} // namespace userdb
