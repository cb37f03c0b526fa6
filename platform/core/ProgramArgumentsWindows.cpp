#include "CommandLine.h"

#include <windows.h>

#include <shellapi.h>

namespace platform {

// argv holds the arguments in the ANSI code page, where a Japanese folder name on a Western
// system becomes "??": the command line is read as the system keeps it, in UTF-16, as
// QCoreApplication::arguments() does.
QStringList programArguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int i = 1; i < count; ++i) {
        arguments << QString::fromWCharArray(wide[i]);
    }
    LocalFree(wide);
    return arguments;
}

} // namespace platform
