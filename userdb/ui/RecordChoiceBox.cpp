/*
 * Turns the flag choice and the postal code check box into a RecordSelection and keeps the counts
 * beside them current. A change of either runs showSelection(), which counts again and then emits
 * changed(). The selection line is written only through showCount(), so it keeps its old text
 * until the owner sends a new one. The table and the captions are held by reference and must
 * outlive the box.
 */
#include "RecordChoiceBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace userdb {

RecordChoiceBox::RecordChoiceBox(const RecordTable& table, const FlagCaptions& captions, QWidget* parent)
    : QGroupBox(QStringLiteral("印刷するレコード"), parent), m_table(table), m_captions(captions) {
    auto* grid = new QGridLayout(this);
    m_flags = createFlagChoice(this, m_table.recordCount());
    m_postalCodeOnly = new QCheckBox(QStringLiteral("郵便番号のあるレコードだけ(&Z)"), this);
    m_postalCodeOnly->setObjectName(QStringLiteral("postalCodeOnly"));
    m_selectionCount = new QLabel(this);
    m_selectionCount->setObjectName(QStringLiteral("selectionCount"));
    auto* copy = new QPushButton(QStringLiteral("メールアドレスをコピー(&M)"), this);
    copy->setObjectName(QStringLiteral("copyMail"));
    m_mailCount = new QLabel(this);
    m_mailCount->setObjectName(QStringLiteral("mailCount"));

    m_flags.place(grid, 0);
    grid->addWidget(m_postalCodeOnly, 2, 0, 1, 2);
    grid->addWidget(m_selectionCount, 3, 0, 1, 2);
    auto* mail = new QHBoxLayout;
    mail->addWidget(copy);
    mail->addWidget(m_mailCount, 1);
    grid->addLayout(mail, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // toggled fires when the button is chosen and also when it is left, so one connection covers
    // both directions.
    connect(m_flags.flag, &QRadioButton::toggled, this, &RecordChoiceBox::showSelection);
    connect(m_flags.list, &QComboBox::currentIndexChanged, this, &RecordChoiceBox::showSelection);
    connect(m_postalCodeOnly, &QCheckBox::toggled, this, &RecordChoiceBox::showSelection);
    connect(copy, &QPushButton::clicked, this, &RecordChoiceBox::copyMailAddresses);
    // Fills the counts at once. The changed() it emits reaches nobody outside yet, so the owner
    // has to ask for the first selection itself.
    showSelection();
}

RecordSelection RecordChoiceBox::selection() const {
    return {m_flags.chosenFlag(), m_postalCodeOnly->isChecked()};
}

void RecordChoiceBox::setSelection(const RecordSelection& selection) {
    // A check box that really changes runs showSelection() at once, so changed() can go out here
    // with the new check mark and still the old flag.
    m_postalCodeOnly->setChecked(selection.postalCodeOnly);
    m_flags.choose(selection.flag);
}

std::vector<int> RecordChoiceBox::chosenRecords() const {
    return selectedRecords(m_table, selection());
}

void RecordChoiceBox::showCount(const QString& text) {
    m_selectionCount->setText(text);
}

void RecordChoiceBox::showSelection() {
    m_flags.showCounts(m_captions, flagCounts(m_table, m_postalCodeOnly->isChecked()));
    m_mailCount->setText(
        QStringLiteral("メールアドレス %1件").arg(mailingList(m_table, chosenRecords()).size()));
    emit changed();
}

void RecordChoiceBox::copyMailAddresses() {
    const QStringList addresses = mailingList(m_table, chosenRecords());
    QString text = addresses.join(QLatin1Char('\n'));
    // Two addresses give two lines, each ended by a newline. With none the text stays empty,
    // without a lone newline, and still replaces what the clipboard held.
    if (!text.isEmpty()) {
        text += QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
    // Stands in place of the count until the next showSelection() writes that again.
    m_mailCount->setText(QStringLiteral("%1件のメールアドレスをコピーしました").arg(addresses.size()));
}

} // namespace userdb
