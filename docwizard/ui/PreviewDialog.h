#pragma once

#include "DocumentPreview.h"

#include <QDialog>

#include <optional>

namespace docwizard {

// The documents that OK would write now, one read-only tab each ("tabs"), named by its file name;
// each tab's text box is named by the file name too. Characters that code page 932 cannot hold
// are marked in the text and listed below it ("problems"), with the run's refusal, if any, and the
// answers that hold them are listed to go to ("places", the button "goToPlace": the dialog is then
// accepted with chosenPlace()). The placeholders still left are marked too and listed
// ("placeholders").
class PreviewDialog final : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(const Preview& preview, QWidget* parent);

    // The step (0 to 23) or kFactsPage chosen to go to.
    std::optional<int> chosenPlace() const { return m_chosen; }

private:
    std::optional<int> m_chosen;
};

} // namespace docwizard
