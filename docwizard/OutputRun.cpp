#include "OutputRun.h"

namespace docwizard {

void runOutput(const AnswerTable&, const QString&, platform::MessageBox&, platform::ProgramEnd&, OutputScreen&)
{
    // Filled by the output run's own change.
}

} // namespace docwizard
