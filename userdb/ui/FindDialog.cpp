/*
 * Takes a search text and the field to look in, and passes the request on through findNext and
 * findPrevious; the search itself is not done here. Closing only hides the dialog, so its text and
 * field are still there at the next present(). The first present() picks a place beside the parent
 * window, and keepClearOf() moves the dialog later when it covers a match.
 */
#include "FindDialog.h"

#include "records/RecordSearch.h"
#include "records/RecordTable.h"

#include "BesidePlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace userdb {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("検索"));

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setMinimumWidth(240);
    m_field = new QComboBox(this);
    m_field->setObjectName(QStringLiteral("findField"));
    // Each item carries its field number as data, and field() returns that. The row would be one
    // too high for a single field, since this entry stands before field 0.
    m_field->addItem(QStringLiteral("すべての項目"), RecordSearch::kAllFields);
    for (int f = 0; f < kScreenFieldCount; ++f) {
        m_field->addItem(fieldCaption(f), f);
    }

    QFormLayout* form = new QFormLayout;
    QLabel* textLabel = new QLabel(QStringLiteral("検索する文字列(&N):"), this);
    textLabel->setBuddy(m_text);
    QLabel* fieldLabel = new QLabel(QStringLiteral("検索する項目(&L):"), this);
    fieldLabel->setBuddy(m_field);
    // Named without the access key's "(N)" and the colon, which a screen reader would read out.
    m_text->setAccessibleName(QStringLiteral("検索する文字列"));
    m_field->setAccessibleName(QStringLiteral("検索する項目"));
    form->addRow(textLabel, m_text);
    form->addRow(fieldLabel, m_field);

    QDialogButtonBox* buttons = new QDialogButtonBox(this);
    m_next = buttons->addButton(QStringLiteral("次を検索(&F)"), QDialogButtonBox::ActionRole);
    m_next->setObjectName(QStringLiteral("findNextButton"));
    m_next->setDefault(true);
    m_previous = buttons->addButton(QStringLiteral("前を検索(&B)"), QDialogButtonBox::ActionRole);
    m_previous->setObjectName(QStringLiteral("findPreviousButton"));
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("findCloseButton"));

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    const auto enable = [this] {
        m_next->setEnabled(!text().isEmpty());
        m_previous->setEnabled(!text().isEmpty());
    };
    // textChanged does not come for the empty text the box starts with, so the buttons are set
    // once by hand.
    enable();
    connect(m_text, &QLineEdit::textChanged, this, enable);
    connect(m_next, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(m_previous, &QPushButton::clicked, this, &FindDialog::findPrevious);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    // The same keys as in the window, which this dialog stands beside.
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, m_next, &QPushButton::click);
    // click() does nothing on a disabled button, so these keys, too, have no effect while the text
    // is empty.
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, m_previous,
            &QPushButton::click);
}

QString FindDialog::text() const {
    return m_text->text();
}

// Reads the window and screen of the parent, so the dialog must have been given one.
QRect FindDialog::besidePlace(const QRect& keepClear) const {
    const QWidget* window = parentWidget()->window();
    const QScreen* screen = window->screen();
    // Before the first show the frame is not known yet: the size of the contents stands for it.
    const QSize size = isVisible() ? frameGeometry().size() : sizeHint();
    // move() places the frame's corner, as placeBeside() gives it.
    return platform::placeBeside(window->frameGeometry(), size, screen->availableGeometry(), keepClear);
}

// `match` must be in screen coordinates, as frameGeometry() is. A dialog that is hidden or does
// not overlap the match stays where it is, so it does not jump about at each match found.
void FindDialog::keepClearOf(const QRect& match) {
    if (isVisible() && frameGeometry().intersects(match)) {
        move(besidePlace(match).topLeft());
    }
}

int FindDialog::field() const {
    return m_field->currentData().toInt();
}

void FindDialog::present() {
    if (!m_placed) {
        // Gives the dialog the size of its contents first, the size besidePlace() reckons with
        // while the dialog is hidden.
        adjustSize();
        const QRect place = besidePlace({});
        move(place.topLeft());
        // Later calls skip the placing, so a dialog the user has moved is not pulled back.
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
    m_text->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it, while Enter searches for it again.
    m_text->selectAll();
}

} // namespace userdb
