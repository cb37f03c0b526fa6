/*
 * Asks the user to pick one address and gives back its index. choose() builds the dialog on the
 * stack, runs it until it is closed and reads the row before the dialog is destroyed. Rows stand
 * in the order of `candidates`, so the row is the index.
 */
#include "CandidateList.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace userdb {

CandidateList::CandidateList(const QString& postalCode, const QStringList& candidates, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("CandidateList"));
    setWindowTitle(QStringLiteral("住所の候補"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt =
        new QLabel(QStringLiteral("郵便番号 %1 の住所を選んでください(&L):").arg(postalCode), this);
    prompt->setBuddy(m_list);
    m_list->setAccessibleName(QStringLiteral("郵便番号 %1 の住所の候補").arg(postalCode));
    layout->addWidget(prompt);

    m_list->setObjectName(QStringLiteral("List1"));
    m_list->addItems(candidates);
    m_list->setCurrentRow(0);
    // Tall enough for a few rows without scrolling, never taller than the window would be.
    const int rows = std::min<int>(int(candidates.size()), 8);
    // The height of a row is taken from the first item, so the items must be in the list by now.
    // With rows of 18 pixels and a frame of 1, 3 candidates give 54 + 2 + 4 = 60; 12 candidates
    // count as 8 and give 150.
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * rows + 2 * m_list->frameWidth() + 4);
    m_list->setMinimumWidth(std::min(m_list->sizeHintForColumn(0) + 40, 640));
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::optional<int> CandidateList::choose(const QString& postalCode, const QStringList& candidates,
                                         QWidget* parent) {
    CandidateList dialog(postalCode, candidates, parent);
    // An accepted dialog can still have no current row, as with an empty list; that counts as no
    // choice.
    if (dialog.exec() != QDialog::Accepted || dialog.m_list->currentRow() < 0) {
        return std::nullopt;
    }
    return dialog.m_list->currentRow();
}

} // namespace userdb
