#pragma once

#include "AnswerTable.h"
#include "DocumentSet.h"

#include "MessageBox.h"
#include "ProgramEnd.h"

namespace docwizard {

// What the output run changes on the wizard's window.
class OutputScreen {
public:
    virtual ~OutputScreen() = default;
    // Hides Check2(0..3), Label3(0..7), Text2(0..6), Drive1 and Dir1.
    virtual void hideSettingsPanel() = 0;
    // Sets Label1 to `points` and shows `caption` (lines separated by CR).
    virtual void showProgress(double points, const QString& caption) = 0;
    // Closes the window, which ends the program.
    virtual void closeWindow() = 0;
    // Shows the step (0 to 23) or the page of additional facts (kFactsPage) that holds an answer
    // to mend.
    virtual void showPlace(int place) = 0;
};

// Writes one composed document; its file is replaced only by the complete new one, and a failure
// leaves it as it was. `screen`, when given, names an announced document in Label1 first.
platform::Result<> writeDocument(const Document& document, OutputScreen* screen);

// OutPutData: writes the chosen documents of `answers` into `folder` (the folder Dir1 has open),
// asking before it replaces a file, and reports through `messages`. A character that code page
// 932 cannot hold is refused with the place of the answer that holds it, and the box offers to
// show that place.
void runOutput(const AnswerTable& answers, const QString& folder, platform::MessageBox& messages,
               platform::ProgramEnd& programEnd, OutputScreen& screen);

} // namespace docwizard
