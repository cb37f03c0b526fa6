#include "Form1.h"

#include "DataFile.h"

#include "DefaultPrinter.h"
#include "ProgramEnd.h"
#include "QSettingsStore.h"
#include "QtMessageBox.h"
#include "QtPrintDialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rostera"));
    QApplication::setApplicationVersion(QStringLiteral(ROSTERA_VERSION));

    platform::QtMessageBox messages(nullptr, QStringLiteral("Rostera"));
    platform::DefaultPrinter printer;
    platform::ProcessEnd programEnd;
    // The data file lives in the folder the program is started from.
    userdb::Form1 form(messages, printer, programEnd, userdb::DataFile::fileName());
    platform::QtPrintDialogs printDialogs;
    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Rostera"));
    form.setSheetPrinting(printDialogs, settings);
    if (!form.load()) {
        return 1;
    }
    return app.exec();
}
