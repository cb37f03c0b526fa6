#pragma once

namespace platform {

// Ends the program at once: no close request, no further question. Tests substitute a recorder;
// code that calls endNow() must not rely on it never returning.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endNow(int exitCode = 0) = 0;
};

// The real thing: leaves the process without unwinding the Qt objects still on the stack.
class ProcessEnd final : public ProgramEnd {
public:
    [[noreturn]] void endNow(int exitCode = 0) override;
};

} // namespace platform
