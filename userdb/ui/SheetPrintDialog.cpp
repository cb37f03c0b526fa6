#include "SheetPrintDialog.h"

#include "labels/PlainNumber.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace userdb {

namespace {

using platform::Buttons;
using platform::Icon;

const QChar CR = QChar(13);
constexpr int kSheetIndexRole = Qt::UserRole;
constexpr int kListedNames = 10; // records named in a report before "ほか"

// The columns of the sheet list.
enum SheetColumn { MakerColumn, PartColumn, PaperColumn, LabelsColumn, SizeColumn, DescriptionColumn };

QString mm(double value) {
    return plainDecimal(std::round(value * 1000) / 1000);
}

QString paperText(const LabelSheet& sheet) {
    const QString size = QStringLiteral("%1 × %2 mm").arg(mm(sheet.pageWidthMm), mm(sheet.pageHeightMm));
    return sheet.paperName.isEmpty() ? size : QStringLiteral("%1（%2）").arg(sheet.paperName, size);
}

QString labelSizeText(const LabelSheet& sheet) {
    return QStringLiteral("%1 × %2").arg(mm(sheet.labelWidthMm), mm(sheet.labelHeightMm));
}

QDoubleSpinBox* millimetres(const QString& name, double minimum, double maximum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

// Row and column (from 1) of each label of the sheet, in the order the labels are used.
std::pair<int, int> placeOf(const LabelSheet& sheet, int label) {
    const std::vector<LabelOrigin> origins = sheet.labelOrigins();
    int row = 0, column = 0;
    for (int k = 1; k <= label && k < int(origins.size()); ++k) {
        if (std::fabs(origins[std::size_t(k)].yMm - origins[std::size_t(k - 1)].yMm) > 1e-3) {
            ++row;
            column = 0;
        } else {
            ++column;
        }
    }
    return {row + 1, column + 1};
}

QString namesOf(const RecordTable& table, const std::vector<int>& records) {
    QStringList names;
    for (std::size_t k = 0; k < records.size() && k < std::size_t(kListedNames); ++k) {
        names << QStringLiteral("　") + recordName(table, records[k]);
    }
    if (records.size() > std::size_t(kListedNames)) {
        names << QStringLiteral("　ほか %1 件").arg(records.size() - std::size_t(kListedNames));
    }
    return names.join(CR);
}

} // namespace

SheetPrintDialog::SheetPrintDialog(RecordTable table, FlagCaptions captions, const QString& rightOffset,
                                   const QString& downOffset, Services services, QWidget* parent)
    : QDialog(parent), m_table(std::move(table)), m_captions(std::move(captions)),
      m_messages(services.messages, this), m_services{m_messages, services.dialogs, services.files,
                                                      services.settings, std::move(services.sheetFolders)},
      m_memory(m_services.settings), m_database(readSheetTemplates(m_services.sheetFolders)) {
    setObjectName(QStringLiteral("SheetPrintDialog"));
    setWindowTitle(QStringLiteral("宛名ラベルを一括印刷"));
    m_loading = true;
    createControls();
    m_rightOffset->setValue(numericValue(rightOffset));
    m_downOffset->setValue(numericValue(downOffset));
    setCustomValues(m_memory.customSheet().value_or(CustomSheet{}));
    fillSheetList();
    fillPrinters();
    m_loadedTarget = target();
    m_loading = false;
    loadTarget();
    showSelection();
}

SheetPrintDialog::~SheetPrintDialog() = default;

void SheetPrintDialog::createControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createRecordsBox());
    layout->addWidget(createSheetBox(), 1);
    layout->addWidget(createPlacementBox());

    auto* buttons = new QDialogButtonBox(this);
    m_previewButton = buttons->addButton(QStringLiteral("プレビュー(&V)…"), QDialogButtonBox::ActionRole);
    m_previewButton->setObjectName(QStringLiteral("previewButton"));
    m_outputButton = buttons->addButton(QStringLiteral("印刷(&P)…"), QDialogButtonBox::ActionRole);
    m_outputButton->setObjectName(QStringLiteral("outputButton"));
    m_outputButton->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(buttons);
    connect(m_previewButton, &QPushButton::clicked, this, &SheetPrintDialog::preview);
    connect(m_outputButton, &QPushButton::clicked, this, &SheetPrintDialog::output);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QWidget* SheetPrintDialog::createRecordsBox() {
    auto* box = new QGroupBox(QStringLiteral("印刷するレコード"), this);
    auto* grid = new QGridLayout(box);
    m_allRecords =
        new QRadioButton(QStringLiteral("すべてのレコード(&A)（%1件）").arg(m_table.recordCount()), box);
    m_allRecords->setObjectName(QStringLiteral("allRecords"));
    m_allRecords->setChecked(true);
    m_flagRecords = new QRadioButton(QStringLiteral("フラグの立っているレコード(&G):"), box);
    m_flagRecords->setObjectName(QStringLiteral("flagRecords"));
    m_flagList = new QComboBox(box);
    m_flagList->setObjectName(QStringLiteral("flagList"));
    m_flagList->setEnabled(false);
    m_postalCodeOnly = new QCheckBox(QStringLiteral("郵便番号のあるレコードだけ(&Z)"), box);
    m_postalCodeOnly->setObjectName(QStringLiteral("postalCodeOnly"));
    m_selectionCount = new QLabel(box);
    m_selectionCount->setObjectName(QStringLiteral("selectionCount"));
    auto* copy = new QPushButton(QStringLiteral("メールアドレスをコピー(&M)"), box);
    copy->setObjectName(QStringLiteral("copyMail"));
    m_mailCount = new QLabel(box);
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
    connect(m_flagRecords, &QRadioButton::toggled, this, &SheetPrintDialog::showSelection);
    connect(m_flagList, &QComboBox::currentIndexChanged, this, &SheetPrintDialog::showSelection);
    connect(m_postalCodeOnly, &QCheckBox::toggled, this, &SheetPrintDialog::showSelection);
    connect(copy, &QPushButton::clicked, this, &SheetPrintDialog::copyMailAddresses);
    return box;
}

QWidget* SheetPrintDialog::createSheetBox() {
    auto* box = new QGroupBox(QStringLiteral("ラベル用紙"), this);
    auto* layout = new QVBoxLayout(box);

    auto* printerRow = new QHBoxLayout;
    auto* printerLabel = new QLabel(QStringLiteral("出力先(&O):"), box);
    m_printerList = new QComboBox(box);
    m_printerList->setObjectName(QStringLiteral("printerList"));
    printerLabel->setBuddy(m_printerList);
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(m_printerList, 1);
    layout->addLayout(printerRow);

    m_productSheet = new QRadioButton(QStringLiteral("製品のラベル用紙(&T)"), box);
    m_productSheet->setObjectName(QStringLiteral("productSheet"));
    m_productSheet->setChecked(true);
    layout->addWidget(m_productSheet);
    auto* searchRow = new QHBoxLayout;
    auto* makerLabel = new QLabel(QStringLiteral("メーカー(&K):"), box);
    m_makerList = new QComboBox(box);
    m_makerList->setObjectName(QStringLiteral("makerList"));
    makerLabel->setBuddy(m_makerList);
    auto* searchLabel = new QLabel(QStringLiteral("品番(&N):"), box);
    m_productSearch = new QLineEdit(box);
    m_productSearch->setObjectName(QStringLiteral("productSearch"));
    m_productSearch->setPlaceholderText(QStringLiteral("品番か説明の一部"));
    m_productSearch->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_productSearch);
    searchRow->addWidget(makerLabel);
    searchRow->addWidget(m_makerList);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_productSearch, 1);
    layout->addLayout(searchRow);

    m_sheetList = new QTreeWidget(box);
    m_sheetList->setObjectName(QStringLiteral("sheetList"));
    m_sheetList->setRootIsDecorated(false);
    m_sheetList->setUniformRowHeights(true);
    m_sheetList->setHeaderLabels({QStringLiteral("メーカー"), QStringLiteral("品番"), QStringLiteral("用紙"),
                                  QStringLiteral("面数"), QStringLiteral("ラベル (mm)"),
                                  QStringLiteral("説明")});
    m_sheetList->setMinimumHeight(160);
    layout->addWidget(m_sheetList, 1);

    m_customSheetChoice = new QRadioButton(QStringLiteral("寸法を入力した用紙(&C)"), box);
    m_customSheetChoice->setObjectName(QStringLiteral("customSheet"));
    layout->addWidget(m_customSheetChoice);
    auto* custom = new QGridLayout;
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
            millimetres(QString::fromLatin1(kFields[k].name), kFields[k].minimum, kFields[k].maximum, box);
        if (k == 2 || k == 3) {
            field->setDecimals(0);
            field->setSingleStep(1);
            field->setSuffix(QString());
        }
        m_custom[std::size_t(k)] = field;
        auto* label = new QLabel(QString::fromUtf8(kFields[k].label) + QLatin1Char(':'), box);
        label->setBuddy(field);
        // Four to a row: three rows where five would take the list's room.
        constexpr int kPerRow = 4;
        custom->addWidget(label, k / kPerRow, (k % kPerRow) * 2);
        custom->addWidget(field, k / kPerRow, (k % kPerRow) * 2 + 1);
        connect(field, &QDoubleSpinBox::valueChanged, this, &SheetPrintDialog::showSheet);
    }
    layout->addLayout(custom);

    m_sheetInfo = new QLabel(box);
    m_sheetInfo->setObjectName(QStringLiteral("sheetInfo"));
    m_fitInfo = new QLabel(box);
    m_fitInfo->setObjectName(QStringLiteral("fitInfo"));
    m_fitInfo->setWordWrap(true);
    layout->addWidget(m_sheetInfo);
    layout->addWidget(m_fitInfo);

    connect(m_printerList, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading) {
            return;
        }
        save([this] { return rememberTarget(std::nullopt); });
        m_loadedTarget = target();
        loadTarget();
    });
    connect(m_productSheet, &QRadioButton::toggled, this, &SheetPrintDialog::showSheet);
    connect(m_makerList, &QComboBox::currentIndexChanged, this, &SheetPrintDialog::fillSheetList);
    connect(m_productSearch, &QLineEdit::textChanged, this, &SheetPrintDialog::fillSheetList);
    // A click on the product already current takes it again after the measured sheet was chosen.
    connect(m_sheetList, &QTreeWidget::itemClicked, this, [this] { m_productSheet->setChecked(true); });
    connect(m_sheetList, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_loading && m_sheetList->currentItem()) {
            m_productSheet->setChecked(true);
        }
        showSheet();
    });
    return box;
}

QWidget* SheetPrintDialog::createPlacementBox() {
    auto* box = new QGroupBox(QStringLiteral("ラベルの中の位置"), this);
    auto* grid = new QGridLayout(box);
    m_firstLabel = new QSpinBox(box);
    m_firstLabel->setObjectName(QStringLiteral("firstLabel"));
    m_firstLabel->setRange(1, 1);
    m_firstLabelPlace = new QLabel(box);
    m_firstLabelPlace->setObjectName(QStringLiteral("firstLabelPlace"));
    m_rightOffset = millimetres(QStringLiteral("rightOffset"), -100, 200, box);
    m_downOffset = millimetres(QStringLiteral("downOffset"), -100, 200, box);
    m_calibrationRight = millimetres(QStringLiteral("calibrationRight"), -50, 50, box);
    m_calibrationDown = millimetres(QStringLiteral("calibrationDown"), -50, 50, box);

    auto addRow = [&](int row, const QString& text, QWidget* field, QWidget* extra) {
        auto* label = new QLabel(text, box);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (extra) {
            grid->addWidget(extra, row, 2);
        }
    };
    addRow(0, QStringLiteral("最初のラベル(&B):"), m_firstLabel, m_firstLabelPlace);
    addRow(1, QStringLiteral("ラベルの中で右に(&R):"), m_rightOffset, nullptr);
    addRow(2, QStringLiteral("ラベルの中で下に(&D):"), m_downOffset, nullptr);
    auto* calibrationNote = new QLabel(QStringLiteral("用紙全体をずらします（プリンタごとに記憶）"), box);
    addRow(3, QStringLiteral("プリンタの補正 右に(&I):"), m_calibrationRight, calibrationNote);
    addRow(4, QStringLiteral("プリンタの補正 下に(&J):"), m_calibrationDown, nullptr);
    grid->setColumnStretch(2, 1);

    connect(m_firstLabel, &QSpinBox::valueChanged, this, &SheetPrintDialog::showSheet);
    connect(m_rightOffset, &QDoubleSpinBox::valueChanged, this, &SheetPrintDialog::showSheet);
    connect(m_downOffset, &QDoubleSpinBox::valueChanged, this, &SheetPrintDialog::showSheet);
    return box;
}

void SheetPrintDialog::fillPrinters() {
    const QStringList printers = m_services.dialogs.printerNames();
    for (const QString& name : printers) {
        m_printerList->addItem(name, name);
    }
    m_printerList->addItem(QStringLiteral("PDFファイル"), pdfTarget());
    // The printer used last time, else the system's default printer, else a PDF file.
    int index = m_printerList->findData(m_memory.lastPrinter());
    if (index < 0) {
        index = m_printerList->findData(m_services.dialogs.defaultPrinterName());
    }
    m_printerList->setCurrentIndex(index >= 0 ? index : m_printerList->count() - 1);
}

void SheetPrintDialog::fillSheetList() {
    if (m_makerList->count() == 0) {
        QMap<QString, int> makers;
        for (const LabelSheet& sheet : m_database.sheets) {
            ++makers[sheet.maker];
        }
        m_makerList->addItem(QStringLiteral("すべてのメーカー（%1）").arg(m_database.sheets.size()),
                             QString());
        for (auto it = makers.begin(); it != makers.end(); ++it) {
            m_makerList->addItem(QStringLiteral("%1（%2）").arg(it.key()).arg(it.value()), it.key());
        }
        m_sheetList->setSortingEnabled(false);
        for (std::size_t i = 0; i < m_database.sheets.size(); ++i) {
            const LabelSheet& sheet = m_database.sheets[i];
            auto* item = new QTreeWidgetItem(m_sheetList);
            item->setText(MakerColumn, sheet.maker);
            item->setText(PartColumn, sheet.part);
            item->setText(PaperColumn, sheet.paperName.isEmpty() ? paperText(sheet) : sheet.paperName);
            item->setData(LabelsColumn, Qt::DisplayRole, sheet.labelsPerSheet());
            item->setText(SizeColumn, labelSizeText(sheet));
            item->setText(DescriptionColumn, sheet.description);
            item->setData(MakerColumn, kSheetIndexRole, qulonglong(i));
        }
        m_sheetList->setSortingEnabled(true);
        m_sheetList->sortByColumn(MakerColumn, Qt::AscendingOrder);
        m_sheetList->header()->resizeSections(QHeaderView::ResizeToContents);
    }
    const QString maker = m_makerList->currentData().toString();
    const QString search = m_productSearch->text().trimmed();
    for (int k = 0; k < m_sheetList->topLevelItemCount(); ++k) {
        QTreeWidgetItem* item = m_sheetList->topLevelItem(k);
        const bool shown =
            (maker.isEmpty() || item->text(MakerColumn) == maker) &&
            (search.isEmpty() || item->text(PartColumn).contains(search, Qt::CaseInsensitive) ||
             item->text(DescriptionColumn).contains(search, Qt::CaseInsensitive));
        item->setHidden(!shown);
    }
    if (m_sheetList->currentItem() && !m_sheetList->currentItem()->isHidden()) {
        m_sheetList->scrollToItem(m_sheetList->currentItem());
    }
}

RecordSelection SheetPrintDialog::selection() const {
    return {m_flagRecords->isChecked() ? m_flagList->currentIndex() : -1, m_postalCodeOnly->isChecked()};
}

std::vector<int> SheetPrintDialog::chosenRecords() const {
    return selectedRecords(m_table, selection());
}

void SheetPrintDialog::showSelection() {
    const std::array<int, kFlagCount> counts = flagCounts(m_table, m_postalCodeOnly->isChecked());
    const int current = std::max(0, m_flagList->currentIndex());
    {
        const QSignalBlocker blocker(m_flagList);
        if (m_flagList->count() == 0) {
            for (int k = 0; k < kFlagCount; ++k) {
                m_flagList->addItem(QString());
            }
        }
        for (int k = 0; k < kFlagCount; ++k) {
            const QString caption = m_captions[std::size_t(k)].trimmed();
            m_flagList->setItemText(k, QStringLiteral("%1. %2（%3件）")
                                           .arg(k + 1)
                                           .arg(caption.isEmpty() ? QStringLiteral("（名前なし）") : caption)
                                           .arg(counts[std::size_t(k)]));
        }
        m_flagList->setCurrentIndex(current);
    }
    const std::vector<int> records = chosenRecords();
    m_mailCount->setText(QStringLiteral("メールアドレス %1件").arg(mailingList(m_table, records).size()));
    showSheet();
}

void SheetPrintDialog::copyMailAddresses() {
    const QStringList addresses = mailingList(m_table, chosenRecords());
    QString text = addresses.join(QLatin1Char('\n'));
    if (!text.isEmpty()) {
        text += QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
    m_mailCount->setText(QStringLiteral("%1件のメールアドレスをコピーしました").arg(addresses.size()));
}

QString SheetPrintDialog::target() const {
    return m_printerList->currentData().toString();
}

void SheetPrintDialog::loadTarget() {
    const PrinterMemory memory = m_memory.printer(m_loadedTarget);
    const bool pdf = m_loadedTarget == pdfTarget();
    m_loading = true;
    m_calibrationRight->setValue(pdf ? 0 : memory.calibrationRightMm);
    m_calibrationDown->setValue(pdf ? 0 : memory.calibrationDownMm);
    m_calibrationRight->setEnabled(!pdf);
    m_calibrationDown->setEnabled(!pdf);
    m_outputButton->setText(pdf ? QStringLiteral("PDFに保存(&P)…") : QStringLiteral("印刷(&P)…"));
    if (memory.sheet) {
        selectSheet(*memory.sheet);
    }
    m_loading = false;
    showSheet();
    m_firstLabel->setValue(memory.nextLabel + 1);
}

platform::Result<> SheetPrintDialog::rememberTarget(std::optional<int> nextLabel) {
    PrinterMemory memory = m_memory.printer(m_loadedTarget);
    memory.sheet = sheetChoice();
    if (m_loadedTarget != pdfTarget()) {
        memory.calibrationRightMm = m_calibrationRight->value();
        memory.calibrationDownMm = m_calibrationDown->value();
    }
    if (nextLabel) {
        memory.nextLabel = *nextLabel;
    }
    if (const platform::Result<> saved = m_memory.savePrinter(m_loadedTarget, memory); !saved) {
        return saved;
    }
    if (m_customSheet) {
        return m_memory.saveCustomSheet(customValues());
    }
    return {};
}

std::optional<SheetChoice> SheetPrintDialog::sheetChoice() const {
    if (m_customSheetChoice->isChecked()) {
        return SheetChoice{true, {}, {}};
    }
    if (const QTreeWidgetItem* item = m_sheetList->currentItem()) {
        return SheetChoice{false, item->text(MakerColumn), item->text(PartColumn)};
    }
    return std::nullopt;
}

void SheetPrintDialog::selectSheet(const SheetChoice& choice) {
    if (choice.custom) {
        m_customSheetChoice->setChecked(true);
        return;
    }
    for (int k = 0; k < m_sheetList->topLevelItemCount(); ++k) {
        QTreeWidgetItem* item = m_sheetList->topLevelItem(k);
        if (item->text(MakerColumn) == choice.maker && item->text(PartColumn) == choice.part) {
            m_productSheet->setChecked(true);
            m_sheetList->setCurrentItem(item);
            m_sheetList->scrollToItem(item);
            return;
        }
    }
}

const LabelSheet* SheetPrintDialog::chosenSheet() const {
    if (m_customSheetChoice->isChecked()) {
        return m_customSheet ? &*m_customSheet : nullptr;
    }
    const QTreeWidgetItem* item = m_sheetList->currentItem();
    return item ? &m_database.sheets[std::size_t(item->data(MakerColumn, kSheetIndexRole).toULongLong())]
                : nullptr;
}

CustomSheet SheetPrintDialog::customValues() const {
    auto v = [this](int k) { return m_custom[std::size_t(k)]->value(); };
    return {v(0), v(1), int(v(2)), int(v(3)), v(4), v(5), v(6), v(7), v(8), v(9)};
}

void SheetPrintDialog::setCustomValues(const CustomSheet& s) {
    const double values[10] = {s.pageWidthMm,  s.pageHeightMm,  double(s.rows), double(s.columns),
                               s.labelWidthMm, s.labelHeightMm, s.pitchXMm,     s.pitchYMm,
                               s.topMarginMm,  s.leftMarginMm};
    for (int k = 0; k < 10; ++k) {
        m_custom[std::size_t(k)]->setValue(values[k]);
    }
}

void SheetPrintDialog::showSheet() {
    if (m_loading) {
        return;
    }
    const platform::Result<LabelSheet> custom = customLabelSheet(customValues());
    m_customSheet = custom.ok() ? std::optional<LabelSheet>(custom.value()) : std::nullopt;
    m_customProblem = custom.ok() ? QString() : custom.message();
    for (QDoubleSpinBox* field : m_custom) {
        field->setEnabled(m_customSheetChoice->isChecked());
    }

    const LabelSheet* sheet = chosenSheet();
    bool usable = false;
    if (!sheet) {
        m_sheetInfo->setText(QString());
        m_fitInfo->setText(
            m_customSheetChoice->isChecked() ? m_customProblem
            : m_database.sheets.empty()
                ? QStringLiteral(
                      "ラベル用紙のデータベース（gLabels の libglabels-3.0/templates、"
                      "Debian では glabels-data）が見つかりません。寸法を入力した用紙なら使えます。")
                : QStringLiteral("ラベル用紙を選んでください。"));
        m_firstLabel->setRange(1, 1);
        m_firstLabelPlace->clear();
    } else {
        const int perSheet = sheet->labelsPerSheet();
        QString grid;
        if (sheet->layouts.size() == 1) {
            grid = QStringLiteral("（%1列 × %2行）").arg(sheet->layouts[0].nx).arg(sheet->layouts[0].ny);
        }
        const QString name = sheet->maker.isEmpty() ? sheet->part : sheet->maker + u' ' + sheet->part;
        m_sheetInfo->setText(QStringLiteral("%1: 用紙 %2、%3面%4、ラベル %5 mm")
                                 .arg(name, paperText(*sheet))
                                 .arg(perSheet)
                                 .arg(grid, labelSizeText(*sheet)));
        const platform::Result<LabelSpacing> fit =
            fitLabel(sheet->labelSize(), m_rightOffset->value(), m_downOffset->value());
        usable = fit.ok();
        if (!fit.ok()) {
            m_fitInfo->setText(fit.message());
        } else if (fit->linePitchMm < kLinePitchMm) {
            m_fitInfo->setText(
                QStringLiteral("ラベルに合わせて、行の間隔を %1 mm、バーコードの上の空きを %2 mm "
                               "に詰めて印刷します。")
                    .arg(mm(fit->linePitchMm), mm(fit->barcodeGapMm)));
        } else {
            m_fitInfo->setText(QStringLiteral("1 枚ずつの印刷と同じ配置で印刷します。"));
        }
        const int first = m_firstLabel->value();
        m_firstLabel->setRange(1, std::max(1, perSheet));
        m_firstLabel->setValue(first);
        const auto [row, column] = placeOf(*sheet, m_firstLabel->value() - 1);
        m_firstLabelPlace->setText(QStringLiteral("（%1行目、左から%2枚目）").arg(row).arg(column));
    }
    m_fitInfo->setStyleSheet(usable ? QString() : QStringLiteral("color: #b00000;"));

    const std::vector<int> records = chosenRecords();
    const int sheets = sheet ? sheetsNeeded(*sheet, m_firstLabel->value() - 1, int(records.size())) : 0;
    m_selectionCount->setText(sheet ? QStringLiteral("ラベル %1枚、用紙 %2枚").arg(records.size()).arg(sheets)
                                    : QStringLiteral("ラベル %1枚").arg(records.size()));
    const bool ready = usable && !records.empty();
    m_previewButton->setEnabled(ready);
    m_outputButton->setEnabled(ready);
}

std::optional<SheetRun> SheetPrintDialog::prepareRun(bool forPreview) {
    const LabelSheet* sheet = chosenSheet();
    if (!sheet) {
        m_services.messages.show(m_fitInfo->text(), Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }
    const platform::Result<LabelSpacing> fit =
        fitLabel(sheet->labelSize(), m_rightOffset->value(), m_downOffset->value());
    if (!fit) {
        m_services.messages.show(fit.message(), Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }
    if (chosenRecords().empty()) {
        m_services.messages.show(QStringLiteral("選んだ条件に合うレコードがありません。"), Buttons::Ok,
                                 Icon::Exclamation);
        return std::nullopt;
    }
    SheetRun run;
    run.sheet = *sheet;
    run.spacing = *fit;
    run.rightMm = m_rightOffset->value();
    run.downMm = m_downOffset->value();
    run.firstLabel = m_firstLabel->value() - 1;
    run.outlines = forPreview;
    return run;
}

void SheetPrintDialog::preview() {
    const std::optional<SheetRun> prepared = prepareRun(true);
    if (!prepared) {
        return;
    }
    std::vector<SheetLabel> labels;
    for (const int row : chosenRecords()) {
        labels.push_back({row, labelTextOf(m_table, row)});
    }
    m_services.dialogs.preview(this, prepared->sheet.pageWidthMm, prepared->sheet.pageHeightMm,
                               [&](platform::PrinterPage& page, const QString& forPrinter) {
                                   if (!forPrinter.isEmpty()) {
                                       printOnTarget(page, forPrinter, true);
                                       return;
                                   }
                                   (void)printSheets(page, *prepared, labels);
                                   (void)page.endDocument();
                               });
}

void SheetPrintDialog::output() {
    const std::optional<SheetRun> prepared = prepareRun(false);
    if (!prepared) {
        return;
    }
    std::unique_ptr<platform::PrinterPage> page;
    QString printer = target();
    if (printer == pdfTarget()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const std::optional<platform::ChosenFile> chosen = m_services.files.fileToSave(
            QStringLiteral("PDFファイルに保存"), QDir(folder).filePath(QStringLiteral("宛名ラベル.pdf")),
            {QStringLiteral("PDFファイル (*.pdf)")}, 0);
        if (!chosen) {
            return;
        }
        const QString path = chosen->path;
        page = m_services.dialogs.openPdf(path);
    } else {
        platform::Result<std::unique_ptr<platform::PrinterPage>> opened = m_services.dialogs.choosePrinter(
            this, &printer, prepared->sheet.pageWidthMm, prepared->sheet.pageHeightMm);
        if (!opened) {
            m_services.messages.show(QStringLiteral("印刷できません。") + CR + opened.message(), Buttons::Ok,
                                     Icon::Exclamation);
            return;
        }
        page = std::move(opened).value();
        if (!page) {
            return; // cancelled
        }
    }
    printOnTarget(*page, printer, false);
}

void SheetPrintDialog::printOnTarget(platform::PrinterPage& page, const QString& printer, bool fromPreview) {
    std::optional<SheetRun> run = prepareRun(false);
    if (!run) {
        return;
    }
    // The calibration belongs to the printer the labels go to: the one typed here for the printer
    // chosen here, the remembered one for another printer picked in the print dialog.
    const bool samePrinter = printer == m_loadedTarget;
    const PrinterMemory memory = m_memory.printer(printer);
    if (printer != pdfTarget()) {
        run->calibrationRightMm = samePrinter ? m_calibrationRight->value() : memory.calibrationRightMm;
        run->calibrationDownMm = samePrinter ? m_calibrationDown->value() : memory.calibrationDownMm;
    }
    std::vector<SheetLabel> labels;
    for (const int row : chosenRecords()) {
        labels.push_back({row, labelTextOf(m_table, row)});
    }
    const std::unique_ptr<platform::Progress> progress = m_services.dialogs.progress(
        fromPreview ? nullptr : this, QStringLiteral("宛名ラベルを印刷しています…"), int(labels.size()));
    const SheetRunReport done = printSheets(
        page, *run, labels, [&](int count, int total) { return progress->advance(count, total); });
    if (done.cancelled) {
        // The page is dropped unended: nothing of the run is printed or written.
        m_services.messages.show(QStringLiteral("取り消しました。ラベルは印刷されていません。"), Buttons::Ok,
                                 Icon::Information);
        return;
    }
    if (const platform::Result<> ended = page.endDocument(); !ended) {
        m_services.messages.show(QStringLiteral("印刷できませんでした。") + CR + ended.message(), Buttons::Ok,
                                 Icon::Exclamation);
        return;
    }
    save([&]() -> platform::Result<> {
        platform::Result<> saved;
        if (samePrinter) {
            saved = rememberTarget(done.nextLabel);
        } else {
            PrinterMemory other = memory;
            other.sheet = sheetChoice();
            other.nextLabel = done.nextLabel;
            saved = m_memory.savePrinter(printer, other);
        }
        if (!saved) {
            return saved;
        }
        return m_memory.saveLastPrinter(printer);
    });
    if (samePrinter) {
        m_firstLabel->setValue(done.nextLabel + 1);
    }
    report(done, printer);
}

void SheetPrintDialog::report(const SheetRunReport& done, const QString& printer) {
    QString text = printer == pdfTarget()
                       ? QStringLiteral("%1枚のラベルを %2ページの PDF ファイルに保存しました。")
                       : QStringLiteral("%1枚のラベルを %2ページに印刷しました。");
    text = text.arg(done.labelsPrinted).arg(done.pages);
    if (done.nextLabel > 0) {
        text += CR + QStringLiteral("最後の用紙は %1枚目のラベルから使えます。").arg(done.nextLabel + 1);
    }
    const struct {
        const std::vector<int>& records;
        QString heading;
    } problems[] = {
        {done.barcodeRefused,
         QStringLiteral("カスタマバーコードを印刷できなかったラベル（バーコードなしで印刷）: %1枚")},
        {done.barcodeTooWide,
         QStringLiteral("バーコードがラベルの幅に収まらなかったラベル（バーコードなしで印刷）: %1枚")},
        {done.textCut, QStringLiteral("ラベルの右端からはみ出す文字を省いたラベル: %1枚")},
    };
    bool anyProblem = false;
    for (const auto& problem : problems) {
        if (!problem.records.empty()) {
            anyProblem = true;
            text += CR + QString(CR) + problem.heading.arg(problem.records.size()) + CR +
                    namesOf(m_table, problem.records);
        }
    }
    m_services.messages.show(text, Buttons::Ok, anyProblem ? Icon::Exclamation : Icon::Information);
}

void SheetPrintDialog::save(const std::function<platform::Result<>()>& saving) {
    if (const platform::Result<> saved = saving(); !saved) {
        m_services.messages.show(saved.message(), Buttons::Ok, Icon::Exclamation);
    }
}

void SheetPrintDialog::done(int result) {
    save([this] { return rememberTarget(std::nullopt); });
    QDialog::done(result);
}

} // namespace userdb
