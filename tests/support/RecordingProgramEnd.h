#pragma once

#include "ProgramEnd.h"

namespace testsupport {

// Records that the program was ended instead of ending the test process.
class RecordingProgramEnd final : public platform::ProgramEnd {
public:
    void endNow(int exitCode = 0) override {
        ++m_calls;
        m_exitCode = exitCode;
    }
    bool ended() const { return m_calls > 0; }
    int calls() const { return m_calls; }
    int exitCode() const { return m_exitCode; }

private:
    int m_calls = 0;
    int m_exitCode = -1;
};

} // namespace testsupport
