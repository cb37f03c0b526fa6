#pragma once

#include <QString>

namespace platform {

// The printing system's own text for the last request that this thread made of it, when the
// system refused that request; empty when it accepted it or when the system tells nothing.
QString printingSystemError();

} // namespace platform
