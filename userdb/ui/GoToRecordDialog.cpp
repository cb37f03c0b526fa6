/*
 * Asks for a record number in a spin box that counts from 1 and hands it back as a row counted
 * from 0, to be read with record() once the dialog has been accepted.
 */
#include "GoToRecordDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace userdb {

GoToRecordDialog::GoToRecordDialog(int recordCount, int currentRecord, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GoToRecordDialog"));
    setWindowTitle(QStringLiteral("レコードへ移動"));

    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("recordNumber"));
    // Set before the value, as a spin box clamps to the range it has at the time, 0 to 99 by
    // default: row 149 would otherwise show as 99 and not as 150.
    m_number->setRange(1, recordCount);
    m_number->setValue(currentRecord + 1);
    m_number->selectAll();
    QLabel* label = new QLabel(QStringLiteral("レコード番号(&N)（1～%1）:").arg(recordCount), this);
    label->setBuddy(m_number);
    m_number->setAccessibleName(QStringLiteral("レコード番号"));
    m_number->setAccessibleDescription(QStringLiteral("1 から %1 まで").arg(recordCount));

    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_number);
    layout->addWidget(buttons);
    m_number->setFocus();
}

int GoToRecordDialog::record() const {
    // 150 in the box gives row 149.
    return m_number->value() - 1;
}

} // namespace userdb
