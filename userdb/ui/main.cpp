#include "Form1.h"

#include "DataFile.h"

#include "DefaultPrinter.h"
#include "ProgramEnd.h"
#include "QtMessageBox.h"

#include <QApplication>
#include <QTimer>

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
    // For the start-up benchmark only: end as soon as the first record has been shown and nothing
    // else waits, without the close questions. Users never set it.
    if (qEnvironmentVariableIsSet("ROSTERA_QUIT_WHEN_IDLE")) {
        // exit(), not quit(): quit() would first ask the window to close, and the close asks questions.
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    }
    return app.exec();
}
