#include "Form1.h"

#include "RosteraProgram.h"

#include "CommandLine.h"
#include "DefaultPrinter.h"
#include "JapaneseApplication.h"
#include "ProgramEnd.h"
#include "ProgramIcon.h"
#include "QSettingsStore.h"
#include "QtMessageBox.h"
#include "QtPrintDialogs.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <cstdio>
#include <utility>

int main(int argc, char** argv) {
    const platform::ProgramDescription program = userdb::rosteraProgram();
    if (const auto answered = platform::answerInformationRequest(argc, argv, program)) {
        return *answered;
    }
    QApplication app(argc, argv);
    // Japanese whatever the system's locale; without Qt's translations the buttons stay English.
    if (const auto translations = platform::installJapaneseTranslations(app); !translations) {
        qWarning("%s", qUtf8Printable(translations.message()));
    }
    platform::useJapaneseApplicationFont();
    QApplication::setApplicationName(QStringLiteral("Rostera"));
    QApplication::setApplicationVersion(platform::programVersion());
    platform::CommandLineRequest request;
    if (const auto answered = platform::answerCommandLine(QApplication::arguments(), program, request)) {
        return *answered;
    }
    // The data file lives in the folder given on the command line, else in the folder the
    // program is started from.
    const auto dataFile = userdb::dataFilePath(request.operands);
    if (!dataFile) {
        return platform::reportUsageError(dataFile.message());
    }
    platform::presentProgram(program);

    platform::QtMessageBox messages(nullptr, QStringLiteral("Rostera"));
    platform::DefaultPrinter printer;
    platform::ProcessEnd programEnd;
    userdb::Form1 form(messages, printer, programEnd, dataFile.value());
    platform::QtPrintDialogs printDialogs;
    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
    form.setSheetPrinting(printDialogs, settings);
    if (!form.load()) {
        return 1;
    }
    // For the start-up benchmark only: once the first record has been shown and painted and no
    // event waits, say so on the standard output and end, without the close questions. Users
    // never set it.
    if (qEnvironmentVariableIsSet("ROSTERA_QUIT_WHEN_IDLE")) {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
                         [] {
                             static bool said = false;
                             if (std::exchange(said, true)) {
                                 return;
                             }
                             std::fputs("idle\n", stdout);
                             std::fflush(stdout);
                             // exit(), not quit(): quit() would first ask the window to close, and the close
                             // asks.
                             QCoreApplication::exit(0);
                         });
    }
    return app.exec();
}
