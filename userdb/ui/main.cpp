#include "Form1.h"

#include "DataFile.h"

#include "DefaultPrinter.h"
#include "ProgramEnd.h"
#include "QtMessageBox.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <cstdio>
#include <utility>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rostera"));

    platform::QtMessageBox messages(nullptr, QStringLiteral("Rostera"));
    platform::DefaultPrinter printer;
    platform::ProcessEnd programEnd;
    // The data file lives in the folder the program is started from.
    userdb::Form1 form(messages, printer, programEnd, userdb::DataFile::fileName());
    if (!form.load()) {
        return 1;
    }
    // For the start-up benchmark only: once the first record has been shown and painted and no
    // event waits, say so on the standard output and end, without the close questions. Users
    // never set it.
    if (qEnvironmentVariableIsSet("ROSTERA_QUIT_WHEN_IDLE")) {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
                         [] {
                             std::fputs("idle\n", stdout);
                             std::fflush(stdout);
                             // exit(), not quit(): quit() would first ask the window to close, and the close
                             // asks.
                             QCoreApplication::exit(0);
                         });
    }
    return app.exec();
}
