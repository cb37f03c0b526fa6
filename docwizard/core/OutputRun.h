#pragma once

#include "AnswerTable.h"
#include "DocumentSet.h"

#include "MessageBox.h"
#include "ProgramEnd.h"

namespace docwizard {

// What the output run changes on the wizard's window; how it looks is the window's business.
class OutputScreen {
public:
    virtual ~OutputScreen() = default;
    // The final-settings panel goes: the run has taken the destination and the options.
    virtual void hideSettingsPanel() = 0;
    // Tells which document is being written, in place of the step's prompt (lines separated by CR).
    virtual void showProgress(const QString& caption) = 0;
    // Closes the window, which ends the program.
    virtual void closeWindow() = 0;
    // Shows the step (0 to 23) or the page of additional facts (kFactsPage) that holds an answer
    // to mend.
    virtual void showPlace(int place) = 0;
};

// Writes one document that checkDocuments() has passed; its file is replaced only by the complete
// new one, and a failure leaves it as it was. `screen`, when given, names an announced document
// first.
platform::Result<> writeDocument(const Document& document, OutputScreen* screen);

// OutPutData: writes the chosen documents of `answers` into `folder` (the destination chosen),
// asking before it replaces a file, and reports through `messages`. A character that code page
// 932 cannot hold is refused with the place of the answer that holds it, and the box offers to
// show that place.
void runOutput(const AnswerTable& answers, const QString& folder, platform::MessageBox& messages,
               platform::ProgramEnd& programEnd, OutputScreen& screen);

} // namespace docwizard
