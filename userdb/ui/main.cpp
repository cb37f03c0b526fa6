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

#include <QApplication>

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
    return app.exec();
}
