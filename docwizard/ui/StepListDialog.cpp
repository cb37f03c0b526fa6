/*
 * Builds a list of steps to jump to and reports which one was picked. The constructor stores each
 * step's number in its row's item data, and chosenStep() reads it back from the current row, so
 * the text shown can change without touching the result.
 */
#include "StepListDialog.h"

#include "OkCancelButtons.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace docwizard {

StepListDialog::StepListDialog(const std::vector<StepChoice>& steps, int current, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("StepListDialog"));
    setWindowTitle(QStringLiteral("ステップへ移動"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("移動するステップ(&S):"), this);
    layout->addWidget(label);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("stepList"));
    // The label's access key goes to the list, and a screen reader says the label's words for it.
    label->setBuddy(m_list);
    m_list->setAccessibleName(QStringLiteral("移動するステップ"));
    for (const StepChoice& choice : steps) {
        // The number fills its place first: a prompt that held "%1", put in earlier, would take
        // the number as well.
        QString row = QStringLiteral("%1  %2").arg(choice.number, 2).arg(choice.prompt);
        if (!choice.answerStart.isEmpty()) {
            row += QStringLiteral("  ―  ") + choice.answerStart;
        }
        auto* item = new QListWidgetItem(row, m_list);
        item->setData(Qt::UserRole, choice.number);
    }
    // Counts rows from 0; outside the list no row is current and chosenStep() gives 0.
    m_list->setCurrentRow(current);
    label->setBuddy(m_list);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    addOkCancelButtons(this, layout);
    resize(560, 480);
}

int StepListDialog::chosenStep() const {
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace docwizard
