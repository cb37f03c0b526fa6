/*
 * Asks for a title in one of three ways, fixed by the purpose given to the constructor. Only
 * SaveAs creates m_name and only Open creates m_withAuthor; the other methods test these pointers
 * instead of the purpose. Changes in the list or the name box run updateOk(), which needs m_ok, so
 * the button must exist before either can change.
 */
#include "TitleDialog.h"

#include "OkCancelButtons.h"

#include "SpokenNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace docwizard {

TitleDialog::TitleDialog(Purpose purpose, const QStringList& titles, QWidget* parent)
    : QDialog(parent), m_purpose(purpose) {
    setObjectName(QStringLiteral("TitleDialog"));
    auto* layout = new QVBoxLayout(this);
    QString caption;
    switch (purpose) {
    case Purpose::SaveAs:
        setWindowTitle(QStringLiteral("別名で保存"));
        caption = QStringLiteral("ウィザードで確定した現在の答えを、このタイトル名で保存します(&N):");
        break;
    case Purpose::Open:
        setWindowTitle(QStringLiteral("開く"));
        caption = QStringLiteral("現在の答えと置き換えるタイトル(&T):");
        break;
    case Purpose::Delete:
        setWindowTitle(QStringLiteral("削除"));
        caption = QStringLiteral("削除するタイトル(&T):");
        break;
    }
    auto* label = new QLabel(caption, this);
    layout->addWidget(label);
    if (purpose == Purpose::SaveAs) {
        m_name = new QLineEdit(this);
        m_name->setObjectName(QStringLiteral("titleName"));
        // QLineEdit cuts text at 32767 characters by default, which would shorten a longer title
        // copied from the list.
        m_name->setMaxLength(std::numeric_limits<int>::max());
        label->setBuddy(m_name);
        layout->addWidget(m_name);
        connect(m_name, &QLineEdit::textChanged, this, &TitleDialog::updateOk);
    }
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("titleList"));
    m_list->setAccessibleName(QStringLiteral("保存してあるタイトル"));
    m_list->addItems(titles);
    if (!m_name) {
        label->setBuddy(m_list);
        if (!titles.isEmpty()) {
            // Row 0 is chosen while currentTextChanged is still unconnected, since updateOk()
            // would use m_ok before it is created.
            m_list->setCurrentRow(0);
        }
    }
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // An empty text means no current row; the typed name then stays.
        if (m_name && !text.isEmpty()) {
            m_name->setText(text);
        }
        updateOk();
    });
    connect(m_list, &QListWidget::itemActivated, this, [this] {
        // Activating a row bypasses the button, so its condition is tested here too.
        if (m_ok->isEnabled()) {
            accept();
        }
    });
    if (purpose == Purpose::Open) {
        m_withAuthor = new QCheckBox(QStringLiteral("作者情報も読み込む"), this);
        m_withAuthor->setObjectName(QStringLiteral("withAuthor"));
        layout->addWidget(m_withAuthor);
    }
    m_ok = addOkCancelButtons(this, layout);
    platform::nameFromBuddyLabels(this);
    // No signal has set the button so far, so a missing title must disable OK here.
    updateOk();
    resize(360, 320);
}

// Gives the text untrimmed: " A " comes back with its spaces, since updateOk() trims for its test
// alone.
QString TitleDialog::title() const {
    if (m_name) {
        return m_name->text();
    }
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

bool TitleDialog::withAuthor() const {
    return m_withAuthor && m_withAuthor->isChecked();
}

void TitleDialog::updateOk() {
    // A name of spaces only is no name a user could tell apart in the list.
    m_ok->setEnabled(!title().trimmed().isEmpty());
}

} // namespace docwizard
