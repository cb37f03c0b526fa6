#pragma once

#include "labels/LabelSelection.h"
#include "labels/LabelSheet.h"
#include "labels/SheetMemory.h"
#include "labels/SheetPrinter.h"
#include "labels/SheetTemplates.h"
#include "records/RecordTable.h"

#include "FileDialog.h"
#include "MessageBox.h"
#include "PrintDialogs.h"
#include "SettingsStore.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace userdb {

// 「宛名ラベルを一括印刷」: the labels of the chosen records on sheets of labels, previewed, printed
// or written to a PDF file; and the same records' e-mail addresses for the mailing.
class SheetPrintDialog final : public QDialog {
    Q_OBJECT

public:
    struct Services {
        platform::MessageBox& messages;
        platform::PrintDialogs& dialogs;
        platform::FileDialog& files;
        platform::SettingsStore& settings;
        QStringList sheetFolders; // where gLabels' templates are looked for
    };
    // `table` and `captions` as they stand once the screen is stored; the offsets are the texts
    // typed beside the print button.
    SheetPrintDialog(RecordTable table, FlagCaptions captions, const QString& rightOffset,
                     const QString& downOffset, Services services, QWidget* parent = nullptr);
    ~SheetPrintDialog() override;

    // The name under which PDF files are remembered, beside the printers' own names.
    static QString pdfTarget() { return platform::PrintDialogs::pdfOutput(); }

protected:
    void done(int result) override;

private:
    void createControls();
    QWidget* createRecordsBox();
    QWidget* createSheetBox();
    QWidget* createPlacementBox();
    void fillPrinters();
    void fillSheetList();

    RecordSelection selection() const;
    std::vector<int> chosenRecords() const;
    void showSelection();
    void copyMailAddresses();

    QString target() const;
    void loadTarget();
    platform::Result<> rememberTarget(std::optional<int> nextLabel);
    std::optional<SheetChoice> sheetChoice() const;
    void selectSheet(const SheetChoice& choice);
    const LabelSheet* chosenSheet() const;
    CustomSheet customValues() const;
    void setCustomValues(const CustomSheet& sheet);
    void showSheet();

    std::optional<SheetRun> prepareRun(bool forPreview);
    void preview();
    void output();
    void printOnTarget(platform::PrinterPage& page, const QString& printer, bool fromPreview);
    void report(const SheetRunReport& done, const QString& printer);
    void save(const std::function<platform::Result<>()>& saving);

    RecordTable m_table;
    FlagCaptions m_captions;
    platform::WindowMessageBox m_messages; // the boxes of the dialog open on it
    Services m_services;                   // with m_messages for the messages
    SheetMemory m_memory;
    SheetDatabase m_database;
    std::optional<LabelSheet> m_customSheet; // the custom fields as a sheet, when they make one
    QString m_customProblem;
    QString m_loadedTarget;
    bool m_loading = false;

    QRadioButton* m_allRecords = nullptr;
    QRadioButton* m_flagRecords = nullptr;
    QComboBox* m_flagList = nullptr;
    QCheckBox* m_postalCodeOnly = nullptr;
    QLabel* m_selectionCount = nullptr;
    QLabel* m_mailCount = nullptr;

    QComboBox* m_printerList = nullptr;
    QRadioButton* m_productSheet = nullptr;
    QRadioButton* m_customSheetChoice = nullptr;
    QComboBox* m_makerList = nullptr;
    QLineEdit* m_productSearch = nullptr;
    QTreeWidget* m_sheetList = nullptr;
    std::array<QDoubleSpinBox*, 10> m_custom{}; // rows and columns too, in whole numbers
    QLabel* m_sheetInfo = nullptr;
    QLabel* m_fitInfo = nullptr;

    QSpinBox* m_firstLabel = nullptr;
    QLabel* m_firstLabelPlace = nullptr;
    QDoubleSpinBox* m_rightOffset = nullptr;
    QDoubleSpinBox* m_downOffset = nullptr;
    QDoubleSpinBox* m_calibrationRight = nullptr;
    QDoubleSpinBox* m_calibrationDown = nullptr;

    QPushButton* m_previewButton = nullptr;
    QPushButton* m_outputButton = nullptr;
};

} // namespace userdb
