#pragma once

#include "labels/LabelSelection.h"
#include "records/DataFile.h"
#include "records/DataFileLock.h"
#include "records/RecordTable.h"
#include "records/RegistrationSources.h"

#include "DefaultPrinter.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "PrintDialogs.h"
#include "ProgramEnd.h"
#include "SettingsStore.h"

#include <QMainWindow>

#include <array>
#include <future>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace platform {
class QtFileDialog;
}

namespace userdb {

class AddressAssist;
class FindDialog;

// Rostera's window: one record of UserTable on screen at a time, the scroll bar moving between
// them. The table's and the file's rules live in RecordTable and DataFile; this class wires them
// to the controls.
//
// The designed names stay as the original design has them (README, "The designed names"):
// Form1 the window; Text1(0) to Text1(10) the record's fields (text1(Field)), Label2 their
// captions; Check1 and Text3 the 54 flags and their captions; Command1(0) to (5) the buttons
// 登録, 保存, 削除, 新規, 印刷, 終了 and Command1_Click their handler; Text2 the label's offsets
// right and down; HScroll1 the scroll bar between the records and HScroll1_Change its move;
// Label1 the counter. UserTable holds the records, CurrentRecord is the one on screen. MHozon
// keeps the screen in that record (hozon: keeping), Hyouzi shows it (hyouji: showing), Hozon
// keeps it and writes the data file, Yomikomi takes the file read at the start into the table
// (yomikomi: reading in), LabelPrinter prints the label of the screen.
class Form1 final : public QMainWindow {
    Q_OBJECT

public:
    // `dataFilePath` is "Rostera.DBF" in the current folder for the real program.
    Form1(platform::MessageBox& messages, platform::PrinterPageFactory& printers,
          platform::ProgramEnd& programEnd, QString dataFilePath, QWidget* parent = nullptr);
    ~Form1() override;

    // The load event: takes the data file's lock, shows the window, reads the data file and shows
    // the first record. A data file that another Rostera holds, or one that cannot be read, is
    // reported and the program ended without touching it; then (should endNow() return) the
    // result is false. The lock goes with the window.
    bool load();

    // What printing labels on sheets needs: the printing system's dialogs and the program's
    // settings. Without them the command stays disabled.
    void setSheetPrinting(platform::PrintDialogs& dialogs, platform::SettingsStore& settings);

    const RecordTable& userTable() const { return UserTable; }
    int currentRecord() const { return CurrentRecord; }

    // The dialogs that choose CSV files; until one is set, the system's own.
    void setFileDialog(platform::FileDialog& files);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void nameControls();
    void setTabOrder();
    void createMenus();
    void addButtonActions(QMenu* edit);
    void showAbout();
    void printLabelSheets();
    void reportDamagedSettings();

    void MHozon();
    void Hyouzi();
    bool Hozon();
    // A data file read apart from the window, to be taken into UserTable.
    struct LoadedFile {
        RecordTable table;
        FlagCaptions captions;
        std::optional<platform::Result<DataFile::ReadInfo>> result;
    };
    bool Yomikomi(LoadedFile loaded);
    void HScroll1_Change();
    void Command1_Click(int index);
    void LabelPrinter(); // 印刷: the label of the screen as it stands, unsaved edits included
    void deleteRecord();
    void newRecord();
    void showCounter();

    // Form1Commands.cpp: 検索, レコードへ移動, the CSV files and the backups.
    void addCsvActions(QMenu* file);
    void addRecordActions(QMenu* edit);
    void moveTo(int record);
    void moveBy(int step);
    void focusNextArea(bool forward);
    void showFindDialog();
    void findAgain(bool forward);
    void showGoToRecord();
    void writeCsvFile();
    void readCsvFile();
    void addBackupActions(QMenu* file);
    void restoreBackup();
    platform::FileDialog& files();
    FlagCaptions flagCaptions() const; // the caption boxes' texts

    // Form1Barcodes.cpp: バーコードを一括作成.
    void addBulkBarcodeAction(QMenu* edit);
    void makeBarcodes();

    // Form1Registrations.cpp: 登録用紙を読み込む, 登録用紙を貼り付け and files dropped on the window.
    void addRegistrationReading(QMenu* file);
    void addRegistrationPaste(QMenu* edit);
    void readRegistrationFiles();
    void readRegistrationFiles(const QStringList& paths);
    void pasteRegistration();
    void reviewRegistrations(const std::vector<RegistrationSource>& sources);
    void showTakenRecord(int record);

    platform::WindowMessageBox m_messages; // every box of this window, and of what it runs, opens on it
    platform::PrinterPageFactory& m_printers;
    platform::ProgramEnd& m_programEnd;
    const QString m_dataFilePath;
    DataFileLock m_dataFileLock;
    platform::Result<> m_locked;
    std::future<LoadedFile> m_reading;

    RecordTable UserTable;
    int CurrentRecord = 0;

    std::array<QLabel*, kScreenFieldCount> Label2{};
    std::array<QLineEdit*, kScreenFieldCount> Text1{};
    std::array<QCheckBox*, kFlagCount> Check1{};
    std::array<QLineEdit*, kFlagCount> Text3{};
    std::array<QPushButton*, 6> Command1{};
    std::array<QLabel*, 2> Label3{};
    std::array<QLineEdit*, 2> Text2{};
    QScrollBar* HScroll1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* text1(Field f) const { return Text1[std::size_t(fieldIndex(f))]; }

    QMenu* m_editMenu = nullptr;                    // commands on the record on screen
    std::unique_ptr<AddressAssist> m_addressAssist; // the postal dictionary for the boxes
    FindDialog* m_findDialog = nullptr;
    platform::FileDialog* m_files = nullptr;
    std::unique_ptr<platform::QtFileDialog> m_ownFiles;
    QAction* m_printSheets = nullptr;
    platform::PrintDialogs* m_printDialogs = nullptr;
    platform::SettingsStore* m_settings = nullptr;
    std::optional<RecordSelection> m_sheetSelection; // as the sheet dialog was last left
};

} // namespace userdb
