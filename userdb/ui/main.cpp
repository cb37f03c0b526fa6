#include "Form1.h"

#include "RosteraProgram.h"

#include "DefaultPrinter.h"
#include "ProgramEnd.h"
#include "ProgramStart.h"
#include "QSettingsStore.h"
#include "QtMessageBox.h"
#include "QtPrintDialogs.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <cstdio>
#include <utility>

namespace {

int runWindow(const QString& dataFile) {
    platform::QtMessageBox messages(nullptr, QStringLiteral("Rostera"));
    platform::DefaultPrinter printer;
    platform::ProcessEnd programEnd;
    userdb::Form1 form(messages, printer, programEnd, dataFile);
    messages.setParentWindow(&form);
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
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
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
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QString dataFile;
    return platform::startProgram(
        argc, argv, userdb::rosteraProgram(),
        {// The data file lives in the folder given on the command line, else in the folder the
         // program is started from; a folder that is not there is told before any window.
         [&dataFile](const platform::CommandLineRequest& request, int, char**) -> std::optional<int> {
             const auto path = userdb::dataFilePath(request.operands);
             if (!path) {
                 return platform::reportUsageError(path.message());
             }
             dataFile = path.value();
             return std::nullopt;
         },
         [&dataFile](const platform::CommandLineRequest&) { return runWindow(dataFile); }});
}
