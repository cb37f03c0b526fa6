#pragma once

#include "MessageBox.h"
#include "ProgramEnd.h"

#include <QString>

namespace docwizard {

// The failure box of the guarded operations (the drive change, the output run): three lines, the
// system's own text for the failure in the middle, Retry/Cancel with the critical icon.
QString failureBoxText(const QString& systemMessage);

// Shows the failure box. Cancel ends the program at once; Retry returns, and so does Cancel when
// `programEnd` did not end the process (in tests). Either way the caller leaves its procedure.
void showFailureBox(platform::MessageBox& messages, platform::ProgramEnd& programEnd,
                    const QString& systemMessage);
// The same with a third button of the caller's, `extraButton`, when not empty; the answer says
// which was pressed (Cancel has ended the program by then).
platform::Answer showFailureBox(platform::MessageBox& messages, platform::ProgramEnd& programEnd,
                                const QString& systemMessage, const QString& extraButton);

// " この文字は<place>の答えにあります。": what the failure box adds to a refused character, on
// the same line.
QString holderText(int place);

// An operation that nothing guards (a settings store that cannot be written): the system's
// report, then the end of the program, as an unhandled run-time error would do.
void reportUnguardedFailure(platform::MessageBox& messages, platform::ProgramEnd& programEnd,
                            const QString& systemMessage);

} // namespace docwizard
