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
    m_allRecords =
        new QRadioButton(QStringLiteral("すべてのレコード(&A)（%1件）").arg(m_table.recordCount()), this);
    m_allRecords->setObjectName(QStringLiteral("allRecords"));
    m_allRecords->setChecked(true);
    m_flagRecords = new QRadioButton(QStringLiteral("フラグの立っているレコード(&G):"), this);
    m_flagRecords->setObjectName(QStringLiteral("flagRecords"));
    m_flagList = new QComboBox(this);
    m_flagList->setObjectName(QStringLiteral("flagList"));
    m_flagList->setAccessibleName(QStringLiteral("フラグ"));
    m_flagList->setEnabled(false);
    for (int k = 0; k < kFlagCount; ++k) {
        m_flagList->addItem(QString());
    }
    m_postalCodeOnly = new QCheckBox(QStringLiteral("郵便番号のあるレコードだけ(&Z)"), this);
    m_postalCodeOnly->setObjectName(QStringLiteral("postalCodeOnly"));
    m_selectionCount = new QLabel(this);
    m_selectionCount->setObjectName(QStringLiteral("selectionCount"));
    auto* copy = new QPushButton(QStringLiteral("メールアドレスをコピー(&M)"), this);
    copy->setObjectName(QStringLiteral("copyMail"));
    m_mailCount = new QLabel(this);
    m_mailCount->setObjectName(QStringLiteral("mailCount"));

    grid->addWidget(m_allRecords, 0, 0, 1, 2);
    grid->addWidget(m_flagRecords, 1, 0);
    grid->addWidget(m_flagList, 1, 1);
    grid->addWidget(m_postalCodeOnly, 2, 0, 1, 2);
    grid->addWidget(m_selectionCount, 3, 0, 1, 2);
    auto* mail = new QHBoxLayout;
    mail->addWidget(copy);
    mail->addWidget(m_mailCount, 1);
    grid->addLayout(mail, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(m_flagRecords, &QRadioButton::toggled, m_flagList, &QWidget::setEnabled);
    connect(m_flagRecords, &QRadioButton::toggled, this, &RecordChoiceBox::showSelection);
    connect(m_flagList, &QComboBox::currentIndexChanged, this, &RecordChoiceBox::showSelection);
    connect(m_postalCodeOnly, &QCheckBox::toggled, this, &RecordChoiceBox::showSelection);
    connect(copy, &QPushButton::clicked, this, &RecordChoiceBox::copyMailAddresses);
    showSelection();
}

RecordSelection RecordChoiceBox::selection() const {
    return {m_flagRecords->isChecked() ? m_flagList->currentIndex() : -1, m_postalCodeOnly->isChecked()};
}

void RecordChoiceBox::setSelection(const RecordSelection& selection) {
    m_postalCodeOnly->setChecked(selection.postalCodeOnly);
    if (selection.flag >= 0 && selection.flag < kFlagCount) {
        m_flagList->setCurrentIndex(selection.flag);
        m_flagRecords->setChecked(true);
    } else {
        m_allRecords->setChecked(true);
    }
}

std::vector<int> RecordChoiceBox::chosenRecords() const {
    return selectedRecords(m_table, selection());
}

void RecordChoiceBox::showCount(const QString& text) {
    m_selectionCount->setText(text);
}

void RecordChoiceBox::showSelection() {
    const std::array<int, kFlagCount> counts = flagCounts(m_table, m_postalCodeOnly->isChecked());
    {
        const QSignalBlocker blocker(m_flagList);
        for (int k = 0; k < kFlagCount; ++k) {
            const QString caption = m_captions[std::size_t(k)].trimmed();
            m_flagList->setItemText(k, QStringLiteral("%1. %2（%3件）")
                                           .arg(k + 1)
                                           .arg(caption.isEmpty() ? QStringLiteral("（名前なし）") : caption)
                                           .arg(counts[std::size_t(k)]));
        }
    }
    m_mailCount->setText(
        QStringLiteral("メールアドレス %1件").arg(mailingList(m_table, chosenRecords()).size()));
    emit changed();
}

void RecordChoiceBox::copyMailAddresses() {
    const QStringList addresses = mailingList(m_table, chosenRecords());
    QString text = addresses.join(QLatin1Char('\n'));
    if (!text.isEmpty()) {
        text += QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
    m_mailCount->setText(QStringLiteral("%1件のメールアドレスをコピーしました").arg(addresses.size()));
}

} // namespace userdb
