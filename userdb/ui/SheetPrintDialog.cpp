/*
 * Runs the dialog that prints address labels for many records: which records, on which sheet, on
 * which printer and where on the label. Almost any change ends in showSheet, which judges the
 * sheet and the fit, counts the labels, enables the buttons and starts a delayed check of the
 * addresses. Calibration and sheet are remembered for each target; m_loadedTarget names the one
 * whose values the controls hold, which for a moment differs from the one in the printer box.
 * m_loading silences the handlers while code fills the controls.
 */
#include "SheetPrintDialog.h"

#include "MailingCheckDialog.h"
#include "MillimetreBox.h"
#include "RecordChoiceBox.h"
#include "SheetChooser.h"
#include "labels/PlainNumber.h"
#include "labels/SheetWording.h"

#include "SpokenNames.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace userdb {

// m_services is rebuilt around m_messages, so that message boxes belong to this dialog. The
// memory, the database and the translations are made from m_services, since the folders have been
// moved out of the parameter; m_services must therefore be declared before them, and m_messages
// before it.
SheetPrintDialog::SheetPrintDialog(RecordTable table, FlagCaptions captions, const QString& rightOffset,
                                   const QString& downOffset, Services services, QWidget* parent)
    : QDialog(parent), m_table(std::move(table)), m_captions(std::move(captions)),
      m_messages(services.messages, this), m_services{m_messages,
                                                      services.dialogs,
                                                      services.files,
                                                      services.settings,
                                                      std::move(services.sheetFolders),
                                                      services.dictionary},
      m_memory(m_services.settings), m_database(readSheetTemplates(m_services.sheetFolders)),
      m_translations(m_services.sheetFolders) {
    setObjectName(QStringLiteral("SheetPrintDialog"));
    setWindowTitle(QStringLiteral("宛名ラベルを一括印刷"));
    // Filling the boxes below fires their signals. Until loadTarget() there is no loaded target
    // whose settings could be saved, so the handlers have to stay quiet.
    m_loading = true;
    createControls();
    platform::nameFromBuddyLabels(this);
    m_rightOffset->setValue(numericValue(rightOffset));
    m_downOffset->setValue(numericValue(downOffset));
    m_sheets->setCustomValues(m_memory.customSheet().value_or(CustomSheet{}));
    fillPrinters();
    // Must come after fillPrinters and before loadTarget, which reads the memory of this target.
    m_loadedTarget = target();
    m_loading = false;
    loadTarget();
}

SheetPrintDialog::~SheetPrintDialog() = default;

void SheetPrintDialog::createControls() {
    // Two columns side by side, so that the dialog fits a screen of 768 pixels with a task bar:
    // the records and where they go on the left, the sheet on the right.
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_records = new RecordChoiceBox(m_table, m_captions, this);
    left->addWidget(m_records);
    left->addWidget(createPlacementBox());
    left->addWidget(createCheckRow());
    left->addStretch(1);
    columns->addLayout(left);
    columns->addWidget(createSheetBox(), 1);
    layout->addLayout(columns, 1);

    auto* buttons = new QDialogButtonBox(this);
    // The action role leaves the dialog open after a preview or a print; only the close button
    // ends it.
    m_previewButton = buttons->addButton(QStringLiteral("プレビュー(&V)…"), QDialogButtonBox::ActionRole);
    m_previewButton->setObjectName(QStringLiteral("previewButton"));
    m_outputButton = buttons->addButton(QStringLiteral("印刷(&P)…"), QDialogButtonBox::ActionRole);
    m_outputButton->setObjectName(QStringLiteral("outputButton"));
    m_outputButton->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(buttons);
    // Connected when all controls exist, since showSheet uses the ones from each of the boxes.
    connect(m_records, &RecordChoiceBox::changed, this, &SheetPrintDialog::showSheet);
    connect(m_previewButton, &QPushButton::clicked, this, &SheetPrintDialog::preview);
    connect(m_outputButton, &QPushButton::clicked, this, &SheetPrintDialog::output);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QWidget* SheetPrintDialog::createSheetBox() {
    auto* box = new QGroupBox(QStringLiteral("ラベル用紙"), this);
    auto* layout = new QVBoxLayout(box);
    m_sheets = new SheetChooser(m_database, m_translations, box);
    layout->addWidget(m_sheets, 1);
    m_sheetInfo = new QLabel(box);
    m_sheetInfo->setObjectName(QStringLiteral("sheetInfo"));
    m_fitInfo = new QLabel(box);
    m_fitInfo->setObjectName(QStringLiteral("fitInfo"));
    m_fitInfo->setWordWrap(true);
    layout->addWidget(m_sheetInfo);
    layout->addWidget(m_fitInfo);
    connect(m_sheets, &SheetChooser::changed, this, &SheetPrintDialog::showSheet);
    connect(m_sheets, &SheetChooser::leftOutDetailsWanted, this, [this] {
        m_services.messages.show(leftOutSheetsDetails(m_database), platform::Buttons::Ok,
                                 platform::Icon::Information);
    });
    return box;
}

// The row holds a summary that follows the choices by itself and a button that opens the full list
// at once, without waiting for the timer.
QWidget* SheetPrintDialog::createCheckRow() {
    auto* box = new QGroupBox(QStringLiteral("宛名の点検"), this);
    auto* row = new QHBoxLayout(box);
    m_checkInfo = new QLabel(box);
    m_checkInfo->setObjectName(QStringLiteral("checkInfo"));
    m_checkInfo->setWordWrap(true);
    auto* list = new QPushButton(QStringLiteral("一覧(&H)…"), box);
    list->setObjectName(QStringLiteral("checkButton"));
    row->addWidget(m_checkInfo, 1);
    row->addWidget(list);
    // A full table takes some tenths of a second: checked once the choices rest.
    m_checkTimer = new QTimer(this);
    m_checkTimer->setSingleShot(true);
    m_checkTimer->setInterval(250);
    connect(m_checkTimer, &QTimer::timeout, this, &SheetPrintDialog::showCheckCount);
    connect(list, &QPushButton::clicked, this, &SheetPrintDialog::showCheckList);
    return box;
}

QWidget* SheetPrintDialog::createPlacementBox() {
    auto* box = new QGroupBox(QStringLiteral("出力先とラベルの中の位置"), this);
    auto* grid = new QGridLayout(box);
    m_printerList = new QComboBox(box);
    m_printerList->setObjectName(QStringLiteral("printerList"));
    m_printerList->setAccessibleName(QStringLiteral("プリンタ"));
    m_firstLabel = new QSpinBox(box);
    m_firstLabel->setObjectName(QStringLiteral("firstLabel"));
    // One place only until showSheet knows how many labels the sheet has.
    m_firstLabel->setRange(1, 1);
    m_firstLabelPlace = new QLabel(box);
    m_firstLabelPlace->setObjectName(QStringLiteral("firstLabelPlace"));
    m_rightOffset = millimetreBox(QStringLiteral("rightOffset"), -100, 200, box);
    m_downOffset = millimetreBox(QStringLiteral("downOffset"), -100, 200, box);
    m_calibrationRight = millimetreBox(QStringLiteral("calibrationRight"), -50, 50, box);
    m_calibrationDown = millimetreBox(QStringLiteral("calibrationDown"), -50, 50, box);

    // A field without an extra widget spans the last two columns; the first label leaves the third
    // to the text that tells its place.
    auto addRow = [&](int row, const QString& text, QWidget* field, QWidget* extra) {
        auto* label = new QLabel(text, box);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra) {
            grid->addWidget(extra, row, 2);
        }
    };
    addRow(0, QStringLiteral("出力先(&O):"), m_printerList, nullptr);
    addRow(1, QStringLiteral("最初のラベル(&B):"), m_firstLabel, m_firstLabelPlace);
    addRow(2, QStringLiteral("ラベルの中で右に(&R):"), m_rightOffset, nullptr);
    addRow(3, QStringLiteral("ラベルの中で下に(&D):"), m_downOffset, nullptr);
    addRow(4, QStringLiteral("プリンタの補正 右に(&I):"), m_calibrationRight, nullptr);
    addRow(5, QStringLiteral("プリンタの補正 下に(&J):"), m_calibrationDown, nullptr);
    grid->addWidget(new QLabel(QStringLiteral("補正は用紙全体をずらします（プリンタごとに記憶）"), box), 6, 0,
                    1, 3);
    grid->setColumnStretch(2, 1);

    // The two calibration boxes have no connection here: they move the whole sheet and play no
    // part in whether the text fits the label. Their values are read when the target is
    // remembered.
    connect(m_printerList, &QComboBox::currentIndexChanged, this, &SheetPrintDialog::changeTarget);
    connect(m_firstLabel, &QSpinBox::valueChanged, this, &SheetPrintDialog::showSheet);
    connect(m_rightOffset, &QDoubleSpinBox::valueChanged, this, &SheetPrintDialog::showSheet);
    connect(m_downOffset, &QDoubleSpinBox::valueChanged, this, &SheetPrintDialog::showSheet);
    return box;
}

// Each printer's name serves as both text and data, while the PDF entry carries pdfTarget() as
// data, so target() can compare and store it like a printer.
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
    // The PDF entry was added last, so count() - 1 is its position, and it is there even on a
    // system without printers.
    m_printerList->setCurrentIndex(index >= 0 ? index : m_printerList->count() - 1);
}

QString SheetPrintDialog::target() const {
    return m_printerList->currentData().toString();
}

// Uses m_loadedTarget and not target(): when changeTarget runs, the box already shows the new
// printer while the calibration still belongs to the old one.
ShownTarget SheetPrintDialog::shownTarget() const {
    return {{m_loadedTarget, m_loadedTarget == pdfTarget()},
            m_sheets->sheetChoice(),
            {m_calibrationRight->value(), m_calibrationDown->value()}};
}

// Puts the remembered values of m_loadedTarget into the controls. A PDF file needs no calibration,
// so both values are 0 and locked. A target without a remembered sheet keeps the one chosen now.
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
        m_sheets->selectSheet(*memory.sheet);
    }
    m_loading = false;
    showSheet();
    // Has to follow showSheet, which sets the range for the sheet just loaded; under the old range
    // the number could be cut off. nextLabel counts from 0, so 4 sets the box to 5.
    m_firstLabel->setValue(memory.nextLabel + 1);
}

// The order is the point: the old target is saved from the controls before m_loadedTarget moves on
// and loadTarget overwrites them.
void SheetPrintDialog::changeTarget() {
    if (m_loading) {
        return;
    }
    rememberShownTarget();
    m_loadedTarget = target();
    loadTarget();
}

void SheetPrintDialog::rememberShownTarget() {
    save(rememberShown(m_memory, shownTarget(), m_sheets->measuredSheet()));
}

// Brings all that depends on the sheet, the position or the records up to date. It may call itself
// through m_firstLabel when the range or the value changes; the inner run sees the corrected
// number.
void SheetPrintDialog::showSheet() {
    if (m_loading) {
        return;
    }
    const LabelSheet* sheet = m_sheets->chosenSheet();
    bool usable = false;
    if (!sheet) {
        m_sheetInfo->setText(QString());
        m_fitInfo->setText(m_sheets->missingSheetText());
        m_firstLabel->setRange(1, 1);
        m_firstLabelPlace->clear();
    } else {
        m_sheetInfo->setText(sheetDescription(*sheet));
        const platform::Result<LabelSpacing> fit =
            fitLabel(sheet->labelSize(), m_rightOffset->value(), m_downOffset->value());
        usable = fit.ok();
        if (!fit.ok()) {
            // A label that is too small is explained here and keeps usable false, so neither
            // button can be pressed.
            m_fitInfo->setText(fit.message());
        } else if (fit->linePitchMm < kLinePitchMm) {
            m_fitInfo->setText(
                QStringLiteral("ラベルに合わせて、行の間隔を %1 mm、バーコードの上の空きを %2 mm "
                               "に詰めて印刷します。")
                    .arg(millimetreText(fit->linePitchMm), millimetreText(fit->barcodeGapMm)));
        } else {
            m_fitInfo->setText(QStringLiteral("1 枚ずつの印刷と同じ配置で印刷します。"));
        }
        // The number is kept if the new sheet has that many labels, else it is cut to the last
        // one: 30 on a sheet of 12 becomes 12. At least 1 is allowed, so the range is never empty.
        const int first = m_firstLabel->value();
        m_firstLabel->setRange(1, std::max(1, sheet->labelsPerSheet()));
        m_firstLabel->setValue(first);
        const auto [row, column] = placeOfLabel(*sheet, m_firstLabel->value() - 1);
        m_firstLabelPlace->setText(QStringLiteral("（%1行目、左から%2枚目）").arg(row).arg(column));
    }
    m_fitInfo->setStyleSheet(usable ? QString() : QStringLiteral("color: #b00000;"));

    const std::vector<int> records = m_records->chosenRecords();
    // The second argument is the number of places left free before the first label: starting at
    // label 5 passes 4. Without a sheet no sheet count is made or shown.
    const int sheets = sheet ? sheetsNeeded(*sheet, m_firstLabel->value() - 1, int(records.size())) : 0;
    m_records->showCount(sheet ? QStringLiteral("ラベル %1枚、用紙 %2枚").arg(records.size()).arg(sheets)
                               : QStringLiteral("ラベル %1枚").arg(records.size()));
    const bool ready = usable && !records.empty();
    m_previewButton->setEnabled(ready);
    m_outputButton->setEnabled(ready);
    m_checkInfo->setText(QStringLiteral("点検しています…"));
    // Starting a running timer sets it back to its full 250 ms, so a series of quick changes leads
    // to one check after the last of them.
    m_checkTimer->start();
}

// Works from the present state of the controls and stores nothing. The frame stays empty when
// there is no sheet or the text does not fit, and the addresses are then checked without a label
// to measure against.
MailingCheck SheetPrintDialog::runCheck() {
    std::optional<LabelFrame> frame;
    if (const LabelSheet* sheet = m_sheets->chosenSheet()) {
        const platform::Result<LabelSpacing> fit =
            fitLabel(sheet->labelSize(), m_rightOffset->value(), m_downOffset->value());
        if (fit) {
            frame = LabelFrame{m_rightOffset->value(), m_downOffset->value(), *fit, sheet->labelWidthMm,
                               sheet->labelHeightMm};
        }
    }
    return checkMailing(m_table, m_records->chosenRecords(), m_services.dictionary, frame);
}

void SheetPrintDialog::showCheckCount() {
    // Drops a check that is still waiting, so that a direct call is not followed by a second one.
    m_checkTimer->stop();
    const MailingCheck check = runCheck();
    m_checkInfo->setText(mailingCheckSummary(check));
    m_checkInfo->setStyleSheet(check.problems.empty() ? QString() : QStringLiteral("color: #b00000;"));
}

// Makes its own check, so the list and the summary agree even when the delayed one has not run
// yet.
void SheetPrintDialog::showCheckList() {
    const MailingCheck check = runCheck();
    m_checkInfo->setText(mailingCheckSummary(check));
    auto* list = new MailingCheckDialog(m_table, check, this);
    // open() returns at once, so the list cannot live on the stack; it deletes itself when closed.
    list->setAttribute(Qt::WA_DeleteOnClose);
    // The record is announced first, then this dialog closes through done(), which still saves the
    // settings of the target.
    connect(list, &MailingCheckDialog::recordChosen, this, [this](int record) {
        emit recordChosen(record);
        done(QDialog::Rejected);
    });
    list->open();
}

RecordSelection SheetPrintDialog::selection() const {
    return m_records->selection();
}

void SheetPrintDialog::setSelection(const RecordSelection& selection) {
    m_records->setSelection(selection);
}

// Speaks up only when saving failed; the user's work goes on either way.
void SheetPrintDialog::save(const platform::Result<>& saved) {
    if (!saved) {
        m_services.messages.show(saved.message(), platform::Buttons::Ok, platform::Icon::Exclamation);
    }
}

// accept() and reject() both end here, so the target's settings are kept however the dialog is
// closed. Saving comes first, so that a message about a failure still has a visible dialog to open
// on.
void SheetPrintDialog::done(int result) {
    rememberShownTarget();
    QDialog::done(result);
}

} // namespace userdb
