#pragma once

#include "CommandLine.h"

#include <functional>
#include <optional>

namespace platform {

// What a program adds to the start that both programs share.
struct ProgramStart {
    // Before any application object, once the command line has been read and found good: the
    // checks and the runs that need no display (a folder that is not there, a run without the
    // window). An exit code ends the program there; nothing goes on to the window.
    std::function<std::optional<int>(const CommandLineRequest& request, int argc, char** argv)> withoutWindow;
    // With the application made: makes the window and runs the event loop, giving its exit code.
    std::function<int(const CommandLineRequest& request)> withWindow;
};

// The start of both programs. The command line is read and checked before the application object
// exists, so that --help and --version (on standard output) and a mistake (on standard error, exit
// code 2) are answered without a display, in an ssh session too, and in Japanese. Then the
// application speaks Japanese whatever the system's locale (Qt's own translations, the Japanese
// font), carries the program's name and version and the organisation "Vantoki", and presents
// itself to the window system. Before all that, a write past the file size limit is made to fail
// as a full disk does rather than end the program.
int startProgram(int argc, char** argv, const ProgramDescription& program, const ProgramStart& start);

// The application's name and version, and the organisation "Vantoki", as startProgram() sets them;
// for a run without the window, which makes its own QCoreApplication.
void nameApplication(const ProgramDescription& program);

} // namespace platform
