#include "Form1.h"

#include "CommandLineRun.h"

#include "Drives.h"
#include "ProgramEnd.h"
#include "QSettingsStore.h"
#include "QtMessageBox.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace {

void nameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Quillet"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantoki"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTOKI_VERSION));
}

// `Quillet --write FOLDER ...`: the documents without the window, and without a display.
int runWithoutWindow(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nameTheProgram();
    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return docwizard::runCommandLine(QCoreApplication::arguments(), settings, out, err);
}

} // namespace

int main(int argc, char** argv) {
    // Decided before any application object exists: the run without the window must not need
    // the display that QApplication opens.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (docwizard::isCommandLineRun(arguments)) {
        return runWithoutWindow(argc, argv);
    }

    QApplication app(argc, argv);
    nameTheProgram();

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
