/*
 * Offers two ways to name a label sheet, a product picked from a searchable list or ten
 * measurements typed in, with a pair of radio buttons deciding which one counts. The product rows
 * carry their index into the database, so sorting and filtering leave the link to the sheet
 * intact. Each change of a measurement or of the radio buttons runs measure(), which turns the
 * fields into a sheet or a reason why they make none. Owners listen to changed() and then ask
 * chosenSheet(), or missingSheetText() when that returns nullptr.
 */
#include "SheetChooser.h"

#include "MillimetreBox.h"
#include "labels/SheetSearch.h"
#include "labels/SheetWording.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace userdb {

namespace {

// The index into m_database.sheets, kept in the maker column, because the row number stops
// matching it once the list is sorted.
constexpr int kSheetIndexRole = Qt::UserRole;
constexpr int kJapaneseDescriptionRole = Qt::UserRole + 1;

// The columns of the sheet list.
enum SheetColumn {
    MakerColumn,
    PartColumn,
    PaperColumn,
    LabelsColumn,
    SizeColumn,
    DescriptionColumn,
    CategoryColumn
};

// The category a user looks for: the most particular one ("rectangle-label" before "label").
QString mainCategory(const LabelSheet& sheet) {
    for (const QString& id : sheet.categories) {
        if (id != u"label" && id != u"card") {
            return id;
        }
    }
    return sheet.categories.isEmpty() ? QString() : sheet.categories.first();
}

} // namespace

// The layout has to exist first, since each create function fetches it through layout() and
// appends to it; their order is the order on screen. The list is filled last, when the boxes it
// writes to are there. Both the database and the translations are held by reference and must
// outlive the widget.
SheetChooser::SheetChooser(const SheetDatabase& database, const SheetTranslations& translations,
                           QWidget* parent)
    : QWidget(parent), m_database(database), m_translations(translations) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    createProductList();
    createLeftOutLine();
    createCustomFields();
    fillSheetList();
}

void SheetChooser::createProductList() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_productSheet = new QRadioButton(QStringLiteral("製品のラベル用紙(&T)"), this);
    m_productSheet->setObjectName(QStringLiteral("productSheet"));
    // Checked before the signal is connected: measure() needs the second radio button and the ten
    // fields, which do not exist yet.
    m_productSheet->setChecked(true);
    layout->addWidget(m_productSheet);
    auto* searchRow = new QHBoxLayout;
    auto* makerLabel = new QLabel(QStringLiteral("メーカー(&K):"), this);
    m_makerList = new QComboBox(this);
    m_makerList->setObjectName(QStringLiteral("makerList"));
    makerLabel->setBuddy(m_makerList);
    auto* searchLabel = new QLabel(QStringLiteral("検索(&N):"), this);
    m_productSearch = new QLineEdit(this);
    m_productSearch->setObjectName(QStringLiteral("productSearch"));
    m_productSearch->setPlaceholderText(QStringLiteral("品番、メーカー名か説明の一部"));
    m_productSearch->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_productSearch);
    searchRow->addWidget(makerLabel);
    searchRow->addWidget(m_makerList);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_productSearch, 1);
    layout->addLayout(searchRow);

    m_sheetList = new QTreeWidget(this);
    m_sheetList->setObjectName(QStringLiteral("sheetList"));
    m_sheetList->setAccessibleName(QStringLiteral("製品のラベル用紙"));
    m_sheetList->setAccessibleDescription(
        QStringLiteral("メーカー、品番、用紙、面数、ラベルの大きさ、説明と種類の一覧"));
    m_sheetList->setRootIsDecorated(false);
    m_sheetList->setUniformRowHeights(true);
    m_sheetList->setHeaderLabels({QStringLiteral("メーカー"), QStringLiteral("品番"), QStringLiteral("用紙"),
                                  QStringLiteral("面数"), QStringLiteral("ラベル (mm)"),
                                  QStringLiteral("説明"), QStringLiteral("種類")});
    m_sheetList->setMinimumHeight(120);
    layout->addWidget(m_sheetList, 1);

    // The two radio buttons share a parent and so exclude each other. Either switch toggles this
    // one, and a single connection covers both directions.
    connect(m_productSheet, &QRadioButton::toggled, this, &SheetChooser::measure);
    connect(m_makerList, &QComboBox::currentIndexChanged, this, &SheetChooser::filterSheetList);
    connect(m_productSearch, &QLineEdit::textChanged, this, &SheetChooser::filterSheetList);
    // A click on the product already current takes it again after the measured sheet was chosen.
    connect(m_sheetList, &QTreeWidget::itemClicked, this, [this] { m_productSheet->setChecked(true); });
    // Moving to a product, by keyboard too, also chooses the product side. m_selecting marks a
    // move made by selectSheet, which has set the radio button itself. changed() is sent in either
    // case.
    connect(m_sheetList, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_selecting && m_sheetList->currentItem()) {
            m_productSheet->setChecked(true);
        }
        emit changed();
    });
}

// The products the reader left out are said once, quietly, where the list is read: a user who
// misses a sheet of their own templates learns why without being stopped each time.
void SheetChooser::createLeftOutLine() {
    if (m_database.problems.isEmpty()) {
        return;
    }
    auto* row = new QHBoxLayout;
    auto* line = new QLabel(leftOutSheetsText(m_database), this);
    line->setObjectName(QStringLiteral("leftOutSheets"));
    line->setWordWrap(true);
    line->setToolTip(m_database.problems.join(u'\n'));
    auto* details = new QPushButton(QStringLiteral("詳細(&L)…"), this);
    details->setObjectName(QStringLiteral("leftOutDetails"));
    details->setAccessibleName(QStringLiteral("表示していない用紙の詳細"));
    row->addWidget(line, 1);
    row->addWidget(details);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(details, &QPushButton::clicked, this, &SheetChooser::leftOutDetailsWanted);
}

void SheetChooser::createCustomFields() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_customSheetChoice = new QRadioButton(QStringLiteral("寸法を入力した用紙(&C)"), this);
    m_customSheetChoice->setObjectName(QStringLiteral("customSheet"));
    layout->addWidget(m_customSheetChoice);
    auto* custom = new QGridLayout;
    // The position in this table is the meaning of a field: customValues and setCustomValues use
    // the same ten positions, so all three must be changed together.
    static const struct {
        const char* name;
        const char* label;
        double minimum, maximum;
    } kFields[10] = {
        {"customPageWidth", "用紙の幅", 1, 2000},
        {"customPageHeight", "用紙の高さ", 1, 2000},
        {"customRows", "行数", 1, 100},
        {"customColumns", "列数", 1, 100},
        {"customLabelWidth", "ラベルの幅", 1, 2000},
        {"customLabelHeight", "ラベルの高さ", 1, 2000},
        {"customPitchX", "横のピッチ", 0, 2000},
        {"customPitchY", "縦のピッチ", 0, 2000},
        {"customTopMargin", "上の余白", 0, 2000},
        {"customLeftMargin", "左の余白", 0, 2000},
    };
    for (int k = 0; k < 10; ++k) {
        QDoubleSpinBox* field =
            millimetreBox(QString::fromLatin1(kFields[k].name), kFields[k].minimum, kFields[k].maximum, this);
        // Rows and columns are counts: no decimals and no unit. This is done before the connection
        // below, so that measure() cannot run while part of m_custom is still null.
        if (k == 2 || k == 3) {
            field->setDecimals(0);
            field->setSingleStep(1);
            field->setSuffix(QString());
        }
        m_custom[std::size_t(k)] = field;
        auto* label = new QLabel(QString::fromUtf8(kFields[k].label) + QLatin1Char(':'), this);
        label->setBuddy(field);
        // Four to a row: three rows where five would take the list's room.
        constexpr int kPerRow = 4;
        // Label and field take two grid columns: field 5 goes to row 1, with its label in column 2
        // and its box in column 3.
        custom->addWidget(label, k / kPerRow, (k % kPerRow) * 2);
        custom->addWidget(field, k / kPerRow, (k % kPerRow) * 2 + 1);
        connect(field, &QDoubleSpinBox::valueChanged, this, &SheetChooser::measure);
    }
    layout->addLayout(custom);
    // Gives m_customSheet or m_customProblem its first value and disables the fields while the
    // product side is chosen.
    measure();
}

// Fills the maker box and the product list once. QMap keeps the makers in the order of their names
// and counts the products of each for the caption.
void SheetChooser::fillSheetList() {
    QMap<QString, int> makers;
    for (const LabelSheet& sheet : m_database.sheets) {
        ++makers[sheet.maker];
    }
    // The empty data of this item stands for no maker filter. Adding it makes it current and so
    // already calls filterSheetList, which finds an empty list at this point.
    m_makerList->addItem(QStringLiteral("すべてのメーカー（%1）").arg(m_database.sheets.size()), QString());
    for (auto it = makers.begin(); it != makers.end(); ++it) {
        const QString japanese = makerJapaneseName(it.key());
        const QString name = japanese.isEmpty() ? it.key() : it.key() + u' ' + japanese;
        m_makerList->addItem(QStringLiteral("%1（%2）").arg(name).arg(it.value()), it.key());
    }
    // Many products share a description: each is looked up once.
    QHash<QString, QString> japanese;
    auto inJapanese = [&](const QString& english) {
        auto found = japanese.constFind(english);
        if (found == japanese.constEnd()) {
            found = japanese.insert(english, m_translations.japanese(english));
        }
        return *found;
    };
    // With sorting on, rows would move while their columns are still being filled.
    m_sheetList->setSortingEnabled(false);
    for (std::size_t i = 0; i < m_database.sheets.size(); ++i) {
        const LabelSheet& sheet = m_database.sheets[i];
        auto* item = new QTreeWidgetItem(m_sheetList);
        item->setText(MakerColumn, sheet.maker);
        item->setText(PartColumn, sheet.part);
        item->setText(PaperColumn, sheet.paperName.isEmpty() ? paperText(sheet) : sheet.paperName);
        // Stored as a number and not as text, so that the column sorts 8 before 10.
        item->setData(LabelsColumn, Qt::DisplayRole, sheet.labelsPerSheet());
        item->setText(SizeColumn, labelSizeText(sheet));
        const QString description = inJapanese(sheet.description);
        item->setText(DescriptionColumn, description);
        item->setData(DescriptionColumn, kJapaneseDescriptionRole, description);
        // The original wording appears as a tooltip only where the translation differs from it.
        if (description != sheet.description) {
            item->setToolTip(DescriptionColumn, sheet.description);
        }
        const QString category = mainCategory(sheet);
        item->setText(CategoryColumn, category.isEmpty() ? QString() : m_translations.categoryName(category));
        item->setData(MakerColumn, kSheetIndexRole, qulonglong(i));
    }
    m_sheetList->setSortingEnabled(true);
    m_sheetList->sortByColumn(MakerColumn, Qt::AscendingOrder);
    m_sheetList->header()->resizeSections(QHeaderView::ResizeToContents);
}

// A row must pass both the maker and the search. Rows are hidden and not removed, so the current
// product stays chosen even when the filter hides it, and clearing the filter brings all rows
// back.
void SheetChooser::filterSheetList() {
    const QString maker = m_makerList->currentData().toString();
    const SheetSearch search(m_productSearch->text());
    for (int k = 0; k < m_sheetList->topLevelItemCount(); ++k) {
        QTreeWidgetItem* item = m_sheetList->topLevelItem(k);
        const LabelSheet& sheet =
            m_database.sheets[std::size_t(item->data(MakerColumn, kSheetIndexRole).toULongLong())];
        const bool shown =
            (maker.isEmpty() || sheet.maker == maker) &&
            search.finds(sheet, item->data(DescriptionColumn, kJapaneseDescriptionRole).toString());
        item->setHidden(!shown);
    }
    if (m_sheetList->currentItem() && !m_sheetList->currentItem()->isHidden()) {
        m_sheetList->scrollToItem(m_sheetList->currentItem());
    }
}

// The choice in a form that can be remembered: maker and part for a product, and just a mark for
// the measured sheet, whose values come from measuredSheet().
std::optional<SheetChoice> SheetChooser::sheetChoice() const {
    if (m_customSheetChoice->isChecked()) {
        return SheetChoice{true, {}, {}};
    }
    if (const QTreeWidgetItem* item = m_sheetList->currentItem()) {
        return SheetChoice{false, item->text(MakerColumn), item->text(PartColumn)};
    }
    return std::nullopt;
}

// Finds the product again by maker and part, hidden rows included. If no row matches, the choice
// made before stays as it is and nothing is reported.
void SheetChooser::selectSheet(const SheetChoice& choice) {
    if (choice.custom) {
        m_customSheetChoice->setChecked(true);
        return;
    }
    for (int k = 0; k < m_sheetList->topLevelItemCount(); ++k) {
        QTreeWidgetItem* item = m_sheetList->topLevelItem(k);
        if (item->text(MakerColumn) == choice.maker && item->text(PartColumn) == choice.part) {
            m_selecting = true;
            m_productSheet->setChecked(true);
            m_sheetList->setCurrentItem(item);
            m_sheetList->scrollToItem(item);
            m_selecting = false;
            return;
        }
    }
}

// The pointer is for immediate use. A product lies in the caller's database, but the measured
// sheet lies in m_customSheet, which measure() replaces at each change of a field.
const LabelSheet* SheetChooser::chosenSheet() const {
    if (m_customSheetChoice->isChecked()) {
        return m_customSheet ? &*m_customSheet : nullptr;
    }
    const QTreeWidgetItem* item = m_sheetList->currentItem();
    return item ? &m_database.sheets[std::size_t(item->data(MakerColumn, kSheetIndexRole).toULongLong())]
                : nullptr;
}

// Worth showing only when chosenSheet() gives nullptr. It tells apart measurements that make no
// sheet, an empty database and a list in which nothing is chosen yet.
QString SheetChooser::missingSheetText() const {
    if (m_customSheetChoice->isChecked()) {
        return m_customProblem;
    }
    return m_database.sheets.empty()
               ? QStringLiteral(
                     "ラベル用紙のデータベース（gLabels の libglabels-3.0/templates、"
                     "Debian では glabels-data）が見つかりません。寸法を入力した用紙なら使えます。")
               : QStringLiteral("ラベル用紙を選んでください。");
}

CustomSheet SheetChooser::customValues() const {
    auto v = [this](int k) { return m_custom[std::size_t(k)]->value(); };
    return {v(0), v(1), int(v(2)), int(v(3)), v(4), v(5), v(6), v(7), v(8), v(9)};
}

// Each value that differs runs measure() and sends changed(), so mixtures of old and new values
// are measured on the way; the last run sees them all. The boxes limit what they take: 0 rows
// becomes 1.
void SheetChooser::setCustomValues(const CustomSheet& s) {
    const double values[10] = {s.pageWidthMm,  s.pageHeightMm,  double(s.rows), double(s.columns),
                               s.labelWidthMm, s.labelHeightMm, s.pitchXMm,     s.pitchYMm,
                               s.topMarginMm,  s.leftMarginMm};
    for (int k = 0; k < 10; ++k) {
        m_custom[std::size_t(k)]->setValue(values[k]);
    }
}

// Does not ask which side is chosen, so good measurements can be remembered while a product is in
// use.
std::optional<CustomSheet> SheetChooser::measuredSheet() const {
    return m_customSheet ? std::optional<CustomSheet>(customValues()) : std::nullopt;
}

// Runs for the product side as well, to keep the stored sheet and its problem in step with the
// fields. One of the two is renewed and the other emptied each time, before changed() lets
// listeners ask for them.
void SheetChooser::measure() {
    const platform::Result<LabelSheet> custom = customLabelSheet(customValues());
    m_customSheet = custom.ok() ? std::optional<LabelSheet>(custom.value()) : std::nullopt;
    m_customProblem = custom.ok() ? QString() : custom.message();
    for (QDoubleSpinBox* field : m_custom) {
        field->setEnabled(m_customSheetChoice->isChecked());
    }
    emit changed();
}

} // namespace userdb
