#pragma once

#include "AnswerTable.h"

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
};

// OutPutData: writes the chosen documents of `answers` into `folder` (the folder Dir1 has open),
// asking before it replaces a file, and reports through `messages`.
void runOutput(const AnswerTable& answers, const QString& folder, platform::MessageBox& messages,
               platform::ProgramEnd& programEnd, OutputScreen& screen);

} // namespace docwizard
