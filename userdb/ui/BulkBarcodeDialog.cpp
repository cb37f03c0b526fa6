/*
 * Shows what making barcode data in bulk would do and lets the user approve it. A change of the
 * flag choice or the check box runs showPlan(), which plans anew, writes the description and
 * switches the apply button on or off. The dialog changes no record itself: after acceptance the
 * caller takes plan() and remakeDiffering(), which belong to the same last run.
 */
#include "BulkBarcodeDialog.h"

#include "labels/LabelSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace userdb {

// The table and the dictionary are kept by reference and must outlive the dialog.
BulkBarcodeDialog::BulkBarcodeDialog(const RecordTable& table, const FlagCaptions& captions,
                                     PostalDictionary& dictionary, QWidget* parent)
    : QDialog(parent), m_table(table), m_dictionary(dictionary) {
    setObjectName(QStringLiteral("BulkBarcodeDialog"));
    setWindowTitle(QStringLiteral("バーコードを一括作成"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_flags = createFlagChoice(this, m_table.recordCount());
    m_flags.showCounts(captions, flagCounts(m_table, false));
    m_remake = new QCheckBox(QStringLiteral("入力済みのデータも、いまの規則と違えば作り直す(&D)"), this);
    m_remake->setObjectName(QStringLiteral("remakeDiffering"));
    m_flags.place(grid, 0);
    grid->addWidget(m_remake, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    m_summary = new QPlainTextEdit(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setAccessibleName(QStringLiteral("作るレコードと作れないレコード"));
    m_summary->setReadOnly(true);
    m_summary->setMinimumSize(560, 240);
    layout->addWidget(m_summary, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_apply = buttons->addButton(QStringLiteral("実行(&X)"), QDialogButtonBox::AcceptRole);
    m_apply->setObjectName(QStringLiteral("applyButton"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);

    // toggled comes both when the button is checked and when it is unchecked, so this one
    // connection covers both directions.
    connect(m_flags.flag, &QRadioButton::toggled, this, &BulkBarcodeDialog::showPlan);
    connect(m_flags.list, &QComboBox::currentIndexChanged, this, &BulkBarcodeDialog::showPlan);
    connect(m_remake, &QCheckBox::toggled, this, &BulkBarcodeDialog::showPlan);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first plan waits until here because showPlan() writes to the summary and the apply
    // button, which must exist by then.
    showPlan();
}

bool BulkBarcodeDialog::remakeDiffering() const {
    return m_remake->isChecked();
}

void BulkBarcodeDialog::showPlan() {
    const RecordSelection selection{m_flags.chosenFlag(), false};
    m_plan = planBarcodes(m_dictionary, m_table, selectedRecords(m_table, selection), remakeDiffering());
    m_summary->setPlainText(
        describeBarcodePlan(m_table, m_plan, remakeDiffering()).replace(QChar(13), u'\n'));
    // Differing records count only while the box is ticked: with nothing to fill and 3 records
    // that differ, the button is off, and ticking the box turns it on.
    m_apply->setEnabled(!m_plan.fills.empty() || (remakeDiffering() && !m_plan.differs.empty()));
}

} // namespace userdb
