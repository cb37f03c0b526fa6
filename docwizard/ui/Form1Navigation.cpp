// Form1's way back through the wizard and its page of additional facts. Which step comes before,
// what a step offers when it is shown again and what is stored are the run's (WizardRun); the
// window swaps the inputs and shows.
#include "Form1.h"

#include "FactsDialog.h"
#include "FolderList.h"
#include "StepListDialog.h"

#include "AdditionalFacts.h"

namespace docwizard {

void Form1::goToStep(int target) {
    const Step& leaving = step(m_run.current());
    const Step& entering = step(target);
    if (leaving.number == entering.number) {
        focusInput();
        return;
    }
    if (leaving.input == StepInput::SettingsPanel) {
        m_run.leavePanel(panelOnScreen(), target);
    } else {
        m_run.leave(takeAnswer(leaving), target);
    }
    showStep(entering.number);
    leaveInput(leaving, entering);
    enterInput(entering);
    focusInput();
}

void Form1::goToPreviousStep() {
    if (const std::optional<int> previous = m_run.previousStep()) {
        goToStep(*previous);
    }
}

void Form1::chooseStep() {
    StepListDialog dialog(stepChoices(m_settings), m_run.current(), this);
    if (dialog.exec() == QDialog::Accepted) {
        goToStep(dialog.chosenStep());
    }
}

void Form1::showPlace(int place) {
    if (place == kFactsPage) {
        editFacts();
    } else {
        goToStep(place);
    }
}

void Form1::editFacts() {
    FactsDialog dialog(storedFacts(m_settings), Dir1->path(), *m_fileDialog, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The page's own OK stores its facts, as OK does for a step.
    if (const platform::Result<> saved = saveFacts(m_settings, dialog.facts()); !saved) {
        m_messages.show(saved.message(), platform::Buttons::Ok, platform::Icon::Critical);
    }
}

} // namespace docwizard
