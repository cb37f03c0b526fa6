/*
 * Lets the user go through a list of registrations, correct their values and decide what becomes
 * of each one. The upper table picks the row, m_current follows it, and showDetails fills the
 * lower controls from that registration. An edit goes the other way: it is written into the
 * caller's list, the registration is checked again, then its list row and the details are redrawn.
 * Edits land in the caller's list at once, so cancelling does not undo them and only the dialog
 * result tells the two ways of closing apart.
 */
#include "RegistrationReview.h"

#include "SpokenNames.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace userdb {

namespace {

// The last enumerator of each enum is the number of columns and sizes the table, so a new column
// belongs before it, with its header label at the same position.
enum ListColumn { SourceColumn, NameColumn, MailColumn, KindColumn, IssueColumn, ListColumns };
enum FieldColumn { OldColumn, NewColumn, UpdatedColumn, FieldColumns };

// The text for the new-or-update column. A missing form is told first, whatever the choice is. An
// addition for which a present record is known gets its own wording, so the user sees that it will
// stand beside that record.
QString kindOf(const Registration& r) {
    if (!r.hasForm) {
        return QStringLiteral("用紙なし");
    }
    switch (r.choice) {
    case RegistrationChoice::Add:
        return r.existing ? QStringLiteral("新規（別に追加）") : QStringLiteral("新規");
    case RegistrationChoice::Update:
        // existing counts from 0 and the user from 1: index 4 reads as 5 件目. This case needs
        // existing to be set; the choice box offers an update only then.
        return QStringLiteral("更新（%1 件目）").arg(*r.existing + 1);
    case RegistrationChoice::Skip:
        break;
    }
    return QStringLiteral("追加しない");
}

// The caller picks the separator: a wide space keeps the list cell on one line, a line feed gives
// the label one problem to a line. Without issues the text is empty.
QString issuesOf(const Registration& r, QChar separator) {
    QStringList texts;
    for (const RegistrationIssue& issue : r.issues) {
        texts << issue.text;
    }
    return texts.join(separator);
}

// The item belongs to nobody until setItem hands it to a table, which deletes it when another item
// takes its cell.
QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

// The list is filled and row 0 selected last, when the connections exist, so that the selection
// itself shows the first details. The registrations, the table, the captions and the dictionary
// are held by reference and must outlive the dialog.
RegistrationReview::RegistrationReview(std::vector<Registration>& registrations, const RecordTable& table,
                                       const FlagCaptions& captions, PostalDictionary& dictionary,
                                       platform::MessageBox& messages, QWidget* parent)
    : QDialog(parent), m_registrations(registrations), m_table(table), m_captions(captions),
      m_dictionary(dictionary), m_messages(messages, this) {
    setObjectName(QStringLiteral("RegistrationReview"));
    setWindowTitle(QStringLiteral("登録用紙の確認"));

    m_list = new QTableWidget(0, ListColumns, this);
    m_list->setObjectName(QStringLiteral("registrationList"));
    m_list->setAccessibleName(QStringLiteral("読み込んだ登録用紙"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("読み込み元"), QStringLiteral("名前"),
                                       QStringLiteral("Ｅメール"), QStringLiteral("新規／更新"),
                                       QStringLiteral("問題")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's tables take Tab for their cells and never give it back: the arrows move inside both
    // lists, Tab goes on to the next control (in a cell being edited it still goes to the next cell).
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setStretchLastSection(true);

    m_fields = new QTableWidget(kScreenFieldCount, FieldColumns, this);
    m_fields->setObjectName(QStringLiteral("registrationFields"));
    m_fields->setAccessibleName(QStringLiteral("選んだ用紙の項目ごとの値"));
    m_fields->setHorizontalHeaderLabels(
        {QStringLiteral("登録されている値"), QStringLiteral("読み込んだ値"), QStringLiteral("更新後の値")});
    QStringList fieldCaptions;
    for (int f = 0; f < kScreenFieldCount; ++f) {
        fieldCaptions << fieldCaption(f);
    }
    m_fields->setVerticalHeaderLabels(fieldCaptions);
    m_fields->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_fields->setTabKeyNavigation(false);
    m_fields->verticalHeader()->setDefaultSectionSize(m_fields->fontMetrics().height() + 6);

    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("registrationChoice"));
    m_flag = new QComboBox(this);
    m_flag->setObjectName(QStringLiteral("registrationFlag"));
    // The data of each item is the flag's index, or -1 for none, because positions are shifted by
    // one: flag 0 sits at position 1.
    m_flag->addItem(QStringLiteral("（なし）"), -1);
    for (int k = 0; k < kFlagCount; ++k) {
        const QString& caption = m_captions[std::size_t(k)];
        m_flag->addItem(caption.isEmpty() ? QStringLiteral("フラグ%1").arg(k + 1) : caption, k);
    }
    m_issues = new QLabel(this);
    m_issues->setObjectName(QStringLiteral("registrationIssues"));
    m_issues->setWordWrap(true);
    m_replaceQuotes = new QPushButton(QStringLiteral("「\"」を「＂」にする(&Q)"), this);
    m_replaceQuotes->setObjectName(QStringLiteral("replaceQuotes"));

    QLabel* choiceLabel = new QLabel(QStringLiteral("この用紙を(&C):"), this);
    choiceLabel->setBuddy(m_choice);
    QLabel* flagLabel = new QLabel(QStringLiteral("立てるフラグ(&L):"), this);
    flagLabel->setBuddy(m_flag);
    QHBoxLayout* choices = new QHBoxLayout;
    choices->addWidget(choiceLabel);
    choices->addWidget(m_choice, 1);
    choices->addWidget(flagLabel);
    choices->addWidget(m_flag, 1);
    choices->addWidget(m_replaceQuotes);

    QDialogButtonBox* buttons = new QDialogButtonBox(this);
    QPushButton* addButton = buttons->addButton(QStringLiteral("追加"), QDialogButtonBox::AcceptRole);
    addButton->setObjectName(QStringLiteral("addButton"));
    addButton->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Goes to add() and not straight to accept(), so that values the data file cannot hold keep
    // the dialog open.
    connect(addButton, &QPushButton::clicked, this, &RegistrationReview::add);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    QWidget* details = new QWidget(this);
    QVBoxLayout* detailLayout = new QVBoxLayout(details);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->addLayout(choices);
    detailLayout->addWidget(m_issues);
    detailLayout->addWidget(m_fields, 1);
    QSplitter* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_list);
    split->addWidget(details);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    resize(860, 640);

    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    // Filling the table fires itemChanged as well. Without the m_filling test, showDetails would
    // be taken for an edit and fieldEdited would call it again.
    connect(m_fields, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == NewColumn) {
            fieldEdited(item->row(), item->text());
        }
    });
    // activated answers only to the user, not to clear or setCurrentIndex, so showDetails can
    // refill both boxes without starting these handlers.
    connect(m_choice, &QComboBox::activated, this, &RegistrationReview::choiceChosen);
    connect(m_flag, &QComboBox::activated, this, &RegistrationReview::flagChosen);
    connect(m_replaceQuotes, &QPushButton::clicked, this, &RegistrationReview::replaceQuotes);

    platform::nameFromBuddyLabels(this);
    fillList();
    select(0);
}

// The source is written here alone, since no edit changes it; the other columns come from
// showListRow, which the edit handlers also use.
void RegistrationReview::fillList() {
    m_list->setRowCount(int(m_registrations.size()));
    for (int row = 0; row < int(m_registrations.size()); ++row) {
        m_list->setItem(row, SourceColumn, readOnlyItem(m_registrations[std::size_t(row)].source));
        showListRow(row);
    }
    m_list->resizeColumnsToContents();
}

void RegistrationReview::showListRow(int row) {
    const Registration& r = m_registrations[std::size_t(row)];
    m_list->setItem(row, NameColumn, readOnlyItem(r.record[Field::Name]));
    m_list->setItem(row, MailColumn, readOnlyItem(r.record[Field::Mail]));
    m_list->setItem(row, KindColumn, readOnlyItem(kindOf(r)));
    m_list->setItem(row, IssueColumn, readOnlyItem(issuesOf(r, u'　')));
}

// Works through the list's current cell, and the details follow from currentCellChanged. A row
// outside the list, such as 0 in an empty one, is ignored, and m_current then stays -1.
void RegistrationReview::select(int row) {
    if (row >= 0 && row < m_list->rowCount()) {
        m_list->setCurrentCell(row, SourceColumn);
    }
}

void RegistrationReview::showRow(int row) {
    m_current = row;
    showDetails();
}

// Redraws everything below the list from the current registration. It runs after each edit too,
// because one change can alter the issues, the merged values and the columns that are shown.
void RegistrationReview::showDetails() {
    if (m_current < 0 || m_current >= int(m_registrations.size())) {
        return;
    }
    m_filling = true;
    const Registration& r = current();
    const bool update = r.choice == RegistrationChoice::Update;
    // Only an update has a merged record; for the other choices its column is hidden and its cells
    // stay empty.
    const Record shown = update ? updatedRecord(r, m_table) : r.record;
    for (int f = 0; f < kScreenFieldCount; ++f) {
        const QString old = r.existing ? m_table.field(*r.existing, f) : QString();
        m_fields->setItem(f, OldColumn, readOnlyItem(old));
        // The editable cell takes the registration's own value and not the merged one, because
        // fieldEdited writes the cell's text straight back into the record.
        auto* value = new QTableWidgetItem(r.record[std::size_t(f)]);
        if (!r.hasForm) {
            value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        }
        m_fields->setItem(f, NewColumn, value);
        // What the record will hold: the old value where the form leaves a field empty.
        m_fields->setItem(f, UpdatedColumn, readOnlyItem(update ? shown[std::size_t(f)] : QString()));
    }
    // The old values stay in view whenever a present record is known, even while the user has
    // chosen to add or to skip.
    m_fields->setColumnHidden(OldColumn, !r.existing);
    m_fields->setColumnHidden(UpdatedColumn, !update);

    m_choice->clear();
    m_choice->addItem(QStringLiteral("新規に追加する"), int(RegistrationChoice::Add));
    if (r.existing) {
        m_choice->addItem(QStringLiteral("%1 件目を更新する").arg(*r.existing + 1),
                          int(RegistrationChoice::Update));
    }
    m_choice->addItem(QStringLiteral("追加しない"), int(RegistrationChoice::Skip));
    // Found by data, as the positions vary: 追加しない is item 2 when there is a record to update and
    // item 1 when there is none.
    m_choice->setCurrentIndex(m_choice->findData(int(r.choice)));
    m_choice->setEnabled(r.hasForm);
    m_flag->setCurrentIndex(m_flag->findData(r.flag.value_or(-1)));
    m_flag->setEnabled(r.hasForm);
    m_issues->setText(issuesOf(r, u'\n'));
    // The search for a quotation mark leaves out the last value of the record.
    m_replaceQuotes->setEnabled(
        std::any_of(r.record.begin(), r.record.end() - 1, [](const QString& v) { return v.contains(u'"'); }));
    m_filling = false;
}

// The order matters here and in the handlers below: the check must come before the redrawing,
// since the list row and the label show the issues it leaves behind.
void RegistrationReview::fieldEdited(int field, const QString& value) {
    current().record[std::size_t(field)] = value;
    recheckRegistration(current(), m_dictionary);
    showListRow(m_current);
    showDetails();
}

// The box position is no RegistrationChoice, so the value is read from the item data.
// chooseRegistration gets the whole list and the index, not just the one registration.
void RegistrationReview::choiceChosen(int index) {
    chooseRegistration(m_registrations, std::size_t(m_current),
                       RegistrationChoice(m_choice->itemData(index).toInt()), m_table);
    recheckRegistration(current(), m_dictionary);
    showListRow(m_current);
    showDetails();
}

void RegistrationReview::flagChosen(int index) {
    const int flag = m_flag->itemData(index).toInt();
    // Turns the -1 of the first item back into an empty optional, the reverse of value_or(-1) in
    // showDetails.
    current().flag = flag >= 0 ? std::optional<int>(flag) : std::nullopt;
    recheckRegistration(current(), m_dictionary);
    showListRow(m_current);
    showDetails();
}

void RegistrationReview::replaceQuotes() {
    replaceQuotationMarks(current());
    recheckRegistration(current(), m_dictionary);
    showListRow(m_current);
    showDetails();
}

// Stops at the first registration that has a form, is not skipped and cannot be saved, names it by
// its row counted from 1, and selects it for correction. Rows without a form never hold up the
// dialog.
void RegistrationReview::add() {
    for (int row = 0; row < int(m_registrations.size()); ++row) {
        const Registration& r = m_registrations[std::size_t(row)];
        if (r.hasForm && r.choice != RegistrationChoice::Skip && !r.canAdd()) {
            m_messages.show(QStringLiteral("%1 行目「%2」には、データファイルに保存できない値があります。\r"
                                           "直すか「追加しない」を選んでください。")
                                .arg(row + 1)
                                .arg(r.source),
                            platform::Buttons::Ok, platform::Icon::Exclamation);
            select(row);
            return;
        }
    }
    accept();
}

} // namespace userdb
