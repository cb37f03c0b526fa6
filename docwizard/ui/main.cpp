#include "Form1.h"

#include "Drives.h"
#include "ProgramEnd.h"
#include "ProgramIcon.h"
#include "QSettingsStore.h"
#include "QtMessageBox.h"
#include "QuilletProgram.h"

#include <QApplication>

int main(int argc, char** argv) {
    const platform::ProgramDescription program = docwizard::quilletProgram();
    if (const auto answered = platform::answerInformationRequest(argc, argv, program)) {
        return *answered;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Vantoki"));
    platform::CommandLineRequest request;
    if (const auto answered = platform::answerCommandLine(QApplication::arguments(), program, request)) {
        return *answered;
    }
    platform::presentProgram(program);

    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    // Boxes shown while the window is up are centred on it.
    platform::QtMessageBox messages(nullptr, QStringLiteral("Quillet"));
    platform::ProcessEnd programEnd;
    platform::SystemDrives drives;

    docwizard::Form1 window(settings, messages, programEnd, drives);
    window.show();
    return app.exec();
}
