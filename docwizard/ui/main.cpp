#include "Form1.h"

#include "CommandLineRun.h"
#include "QuilletProgram.h"

#include "CommandLine.h"
#include "Drives.h"
#include "ProgramEnd.h"
#include "ProgramIcon.h"
#include "QSettingsStore.h"
#include "QtMessageBox.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    const platform::ProgramDescription program = docwizard::quilletProgram();
    if (const auto answered = platform::answerInformationRequest(argc, argv, program)) {
        return *answered;
    }
    // Decided before any application object exists: the run without the window must not need the
    // display that QApplication opens.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (docwizard::isCommandLineRun(arguments)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quillet"));
        QCoreApplication::setOrganizationName(QStringLiteral("Vantoki"));
        QCoreApplication::setApplicationVersion(platform::programVersion());
        platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        // In the system's encoding, as the other command-line texts are written.
        QTextStream out(stdout);
        QTextStream err(stderr);
        out.setEncoding(QStringConverter::System);
        err.setEncoding(QStringConverter::System);
        return docwizard::runCommandLine(arguments, settings, out, err);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Vantoki"));
    QApplication::setApplicationVersion(platform::programVersion());
    platform::CommandLineRequest request;
    if (const auto answered = platform::answerCommandLine(QApplication::arguments(), program, request)) {
        return *answered;
    }
    platform::presentProgram(program);

    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    platform::QtMessageBox messages(nullptr, QStringLiteral("Quillet"));
    platform::ProcessEnd programEnd;
    platform::SystemDrives drives;

    docwizard::Form1 window(settings, messages, programEnd, drives);
    // Every box is centred on the window, also one shown while no window is active (the second
    // closing box, right after the first has gone).
    messages.setParentWindow(&window);
    window.show();
    return app.exec();
}
