#pragma once

#include "labels/LabelSelection.h"
#include "labels/MailingCheck.h"
#include "labels/PrinterCorrection.h"
#include "labels/SheetMemory.h"
#include "labels/SheetPrinter.h"
#include "labels/SheetRunSummary.h"
#include "labels/SheetTemplates.h"
#include "labels/SheetTranslations.h"
#include "records/RecordTable.h"

#include "FileDialog.h"
#include "MessageBox.h"
#include "PrintDialogs.h"
#include "SettingsStore.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace userdb {

class RecordChoiceBox;
class SheetChooser;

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
        QStringList sheetFolders;               // where gLabels' templates are looked for
        PostalDictionary* dictionary = nullptr; // for the check of the codes and addresses
    };
    // `table` and `captions` as they stand once the screen is stored; the offsets are the texts
    // typed beside the print button.
    SheetPrintDialog(RecordTable table, FlagCaptions captions, const QString& rightOffset,
                     const QString& downOffset, Services services, QWidget* parent = nullptr);
    ~SheetPrintDialog() override;

    // Which records the labels are for, to open the dialog again as it was left.
    RecordSelection selection() const;
    void setSelection(const RecordSelection& selection);

    // The name under which PDF files are remembered, beside the printers' own names.
    static QString pdfTarget() { return platform::PrintDialogs::pdfOutput(); }

signals:
    // A record chosen in the check's list, to be shown on the record screen; the dialog closes.
    void recordChosen(int record);

protected:
    void done(int result) override;

private:
    // SheetPrintDialog.cpp: the controls and what they show.
    void createControls();
    QWidget* createSheetBox();
    QWidget* createPlacementBox();
    QWidget* createCheckRow();
    void fillPrinters();
    void showSheet();
    // The check before the mailing, again a moment after the choices change; its list.
    MailingCheck runCheck();
    void showCheckCount();
    void showCheckList();

    // The printer shown, with what is remembered for it.
    QString target() const;
    ShownTarget shownTarget() const;
    void loadTarget();
    void changeTarget();
    void rememberShownTarget();

    // SheetPrintDialogCommands.cpp: the runs.
    struct PreparedRun {
        SheetRun run;
        std::vector<SheetLabel> labels;
    };
    // The run the dialog's choices make, once per preview or print; nothing, with a message,
    // when they make none.
    std::optional<PreparedRun> prepareRun();
    // Asks before a run with labels that would be left out; false to go back.
    bool confirmUnfit(const PreparedRun& prepared);
    void preview();
    void output();
    void printOnTarget(platform::PrinterPage& page, PreparedRun prepared, const RunDestination& to,
                       QWidget* progressParent);
    void save(const platform::Result<>& saved);

    RecordTable m_table;
    FlagCaptions m_captions;
    platform::WindowMessageBox m_messages; // the boxes of the dialog open on it
    Services m_services;                   // with m_messages for the messages
    SheetMemory m_memory;
    SheetDatabase m_database;
    SheetTranslations m_translations;
    QString m_loadedTarget;
    bool m_loading = false;

    RecordChoiceBox* m_records = nullptr;
    SheetChooser* m_sheets = nullptr;
    QComboBox* m_printerList = nullptr;
    QLabel* m_sheetInfo = nullptr;
    QLabel* m_fitInfo = nullptr;
    QLabel* m_checkInfo = nullptr;
    QTimer* m_checkTimer = nullptr;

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
