#pragma once

#include "AnswerTable.h"
#include "OutputRun.h"
#include "Steps.h"

#include "Drives.h"
#include "MessageBox.h"
#include "ProgramEnd.h"
#include "SettingsStore.h"

#include <QHash>
#include <QMainWindow>

#include <array>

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
class Form1 final : public QMainWindow, public OutputScreen {
    Q_OBJECT
public:
    Form1(platform::SettingsStore& settings, platform::MessageBox& messages, platform::ProgramEnd& programEnd,
          const platform::Drives& drives, QWidget* parent = nullptr);
    ~Form1() override;

    const AnswerTable& answers() const { return m_answers; }
    int stepIndex() const { return StepIndex; }

    // OutputScreen
    void hideSettingsPanel() override;
    void showProgress(const QString& caption) override;
    void closeWindow() override;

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
    // What SaveSettei and OutPutData take from the screen into `answers`: the panel's texts and
    // options, and the captions of the payment boxes.
    void takeSettingsPanel(AnswerTable& answers) const;
    void takePaymentCaptions(AnswerTable& answers) const;

    // The six operations of a transition, in the order OK runs them.
    void takeAnswer(const Step& leaving);
    void showStep(int number);
    platform::Result<> saveAnswer(const Step& leaving);
    void leaveInput(const Step& leaving, const Step& entering);
    void enterInput(const Step& entering);
    // focusInput(), below

    void buildControls();

    // Form1Menus.cpp
    void createMenus();
    void stepShown(); // the commands that depend on the step
    void saveTitleAs();
    void openTitle();
    void deleteTitle();
    void showPreview();
    void showAbout();
    void restartWizard();
    AnswerTable answersOnScreen() const;

    void setLabel1Caption(const QString& caption);
    void fitLabel1();
    void focusInput();
    void setSettingsPanelVisible(bool visible);
    void openStartFolder();

    platform::SettingsStore& m_settings;
    platform::WindowMessageBox m_messages; // every box of this window, and of what it runs, opens on it
    platform::ProgramEnd& m_programEnd;
    const platform::Drives& m_drives;

    // TD, PaymentFlags and OptionFlags (and, for the output run, the captions of Check1).
    AnswerTable m_answers;
    qint16 StepIndex = 0;

    QWidget* m_client = nullptr; // the designed client area
    QAction* m_previewAction = nullptr;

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
