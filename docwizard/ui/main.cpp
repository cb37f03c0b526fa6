#include "Form1.h"

#include "CommandLineRun.h"
#include "QuilletProgram.h"

#include "ConsoleOutput.h"
#include "Drives.h"
#include "ProgramEnd.h"
#include "ProgramStart.h"
#include "QSettingsStore.h"
#include "QtMessageBox.h"

#include <QApplication>
#include <QTextStream>

namespace {

// The run without the window must not need the display that QApplication opens.
std::optional<int> runWithoutWindow(int argc, char** argv) {
    const QStringList arguments = platform::programArguments(argc, argv);
    if (!docwizard::isCommandLineRun(arguments)) {
        return std::nullopt;
    }
    QCoreApplication app(argc, argv);
    platform::nameApplication(docwizard::quilletProgram());
    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    // As the other command-line texts are written: for the terminal or console, a pipe or a file.
    platform::StandardStreamDevice outDevice(platform::StandardStream::Output);
    platform::StandardStreamDevice errDevice(platform::StandardStream::Error);
    QTextStream out(&outDevice);
    QTextStream err(&errDevice);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    return docwizard::runCommandLine(arguments, settings, out, err);
}

int runWindow() {
    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    platform::QtMessageBox messages(nullptr, QStringLiteral("Quillet"));
    platform::ProcessEnd programEnd;
    platform::SystemDrives drives;

    docwizard::Form1 window(settings, messages, programEnd, drives);
    // Every box is centred on the window, also one shown while no window is active (the second
    // closing box, right after the first has gone).
    messages.setParentWindow(&window);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    return platform::startProgram(argc, argv, docwizard::quilletProgram(),
                                  {[](const platform::CommandLineRequest&, int argc, char** argv) {
                                       return runWithoutWindow(argc, argv);
                                   },
                                   [](const platform::CommandLineRequest&) { return runWindow(); }});
}
