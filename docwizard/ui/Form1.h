#pragma once

#include "AnswerTable.h"
#include "OutputRun.h"
#include "Steps.h"
#include "WizardRun.h"

#include "Drives.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "ProgramEnd.h"
#include "SettingsStore.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace docwizard {

class FolderList;

// Quillet's window: the 24 steps of the wizard, the final-settings panel of step 23 and the
// screen side of the output run, with a menu bar above the designed client area for the answer
// sets of several titles and the preview. The step table (prompts, keys, inputs) is in Steps.h;
// this class wires it to the controls. The menu's commands are in Form1Menus.cpp.
//
// The designed names stay as the original design has them (README, "The designed names"):
// Form1 the window, Form_Load its load; Command1 the OK button and Command1_Click one step;
// Label1 the prompt, Label2 the step number; Text1(0) / Text1(1) (Text1_0, Text1_1) the one-line
// and several-line answer boxes; Check1 the six payment methods; the final-settings panel of
// Text2 (the author's seven details), Label3, Check2 (the four output options), Drive1 and Dir1
// (the drive and the destination folder), with Drive1_Change and Dir1_Open; VisibleSettei shows
// that panel, GetSettei fills it from the store, SaveSettei stores it (settei: settings), and
// OutPutData writes the documents.
class Form1 final : public QMainWindow, public OutputScreen {
    Q_OBJECT
public:
    Form1(platform::SettingsStore& settings, platform::MessageBox& messages, platform::ProgramEnd& programEnd,
          const platform::Drives& drives, QWidget* parent = nullptr);
    ~Form1() override;

    // The answers passed with OK in this run.
    const AnswerTable& answers() const { return m_run.passed(); }
    int stepIndex() const { return m_run.current(); }

    // The file dialog of 追加の情報's archive; the system's own unless replaced (by tests).
    void setFileDialog(platform::FileDialog& dialog) { m_fileDialog = &dialog; }

    // OutputScreen
    void hideSettingsPanel() override;
    void showProgress(const QString& caption) override;
    void closeWindow() override;
    void showPlace(int place) override;

public slots:
    // OK: one step of the wizard; at step 23 the final save and the output run.
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Drive1_Change();
    void Dir1_Open(const QString& folder);

    void VisibleSettei();
    void GetSettei();
    platform::Result<> SaveSettei(); // the store's write, for Command1_Click to report
    void OutPutData();
    // What OutPutData and the preview take from the screen beside the run's answers: the panel's
    // texts and options, and the captions of the payment boxes.
    PanelState panelOnScreen() const;
    void takePaymentCaptions(AnswerTable& answers) const;

    // The operations of a transition, in the order OK runs them: the answer is taken and
    // stored (WizardRun::confirm), the step shown, the inputs swapped and focused.
    TypedAnswer takeAnswer(const Step& leaving) const;
    void showStep(int number);
    void leaveInput(const Step& leaving, const Step& entering);
    void enterInput(const Step& entering);
    // focusInput(), below

    void buildControls();

    // Form1Navigation.cpp: 前のステップ, ステップへ移動 and 追加の情報.
    void goToStep(int target);
    void goToPreviousStep();
    void chooseStep();
    void editFacts();
    void showPanel(const PanelState& panel);

    // Form1Menus.cpp
    void createMenus();
    void stepShown(); // the commands that depend on the step
    void saveTitleAs();
    void openTitle();
    void deleteTitle();
    void showPreview();
    void showAbout();
    void restartWizard();
    // What OK at the last step would write now, from any step.
    AnswerTable answersToWrite() const;

    void setLabel1Caption(const QString& caption);
    void nameAnswerBoxes(int step);
    void fitLabel1();
    void focusInput();
    void setSettingsPanelVisible(bool visible);
    void openStartFolder();

    platform::SettingsStore& m_settings;
    platform::WindowMessageBox m_messages; // every box of this window, and of what it runs, opens on it
    platform::ProgramEnd& m_programEnd;
    const platform::Drives& m_drives;

    // The step shown, the answers passed, what was left without OK.
    WizardRun m_run;
    std::unique_ptr<platform::FileDialog> m_systemFileDialog;
    platform::FileDialog* m_fileDialog = nullptr;

    QWidget* m_client = nullptr; // the designed client area
    QAction* m_previousAction = nullptr;

    QLabel* Label1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    QLineEdit* Text1_0 = nullptr;      // Text1(0): steps 0 to 16
    QPlainTextEdit* Text1_1 = nullptr; // Text1(1): steps 17 to 22
    std::array<QCheckBox*, 6> Check1{};
    QPushButton* Command1 = nullptr;
    std::array<QCheckBox*, 4> Check2{};
    std::array<QLabel*, 8> Label3{};
    std::array<QWidget*, 7> Text2{}; // QLineEdit, or QPlainTextEdit for 2 and 6
    QComboBox* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;

    // Label1's designed centre: its caption grows to both sides of it.
    int m_label1Centre = 0;
    // The drive Drive1 showed before the user's last choice, to tell a change from a re-pick.
    int m_shownDrive = -1;
    // What the store found wrong when it was opened, until the window is up to tell it.
    QString m_storeDamage;
    // The folder each drive was last open at, as a drive's current folder.
    QHash<QString, QString> m_driveFolders;
};

} // namespace docwizard
