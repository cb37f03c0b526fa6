#pragma once

#include "WizardRun.h"

#include <QDialog>

#include <vector>

class QListWidget;

namespace docwizard {

// 「ステップへ移動」: the 24 steps in a list ("stepList"), each with its number, its prompt and the
// first characters of its stored answer; the shown step is chosen to begin with. OK ("okButton"),
// a double-click or Enter goes to the chosen step.
class StepListDialog final : public QDialog {
    Q_OBJECT
public:
    StepListDialog(const std::vector<StepChoice>& steps, int current, QWidget* parent);

    int chosenStep() const;

private:
    QListWidget* m_list = nullptr;
};

} // namespace docwizard
