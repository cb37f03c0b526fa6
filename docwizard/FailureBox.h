#pragma once

#include "platform/MessageBox.h"
#include "platform/ProgramEnd.h"

#include <QString>

namespace docwizard {

// The text of the box Quillet shows when a guarded operation fails: a heading, the system's own
// message after "・", and what the two buttons do.
QString failureBoxText(const QString& message);

// Shows the failure box (Retry/Cancel, critical). Cancel ends the program at once; Retry only
// returns, and the caller leaves the failed procedure without repeating the operation.
void reportFailure(platform::MessageBox& messages, platform::ProgramEnd& programEnd, const QString& message);

} // namespace docwizard
