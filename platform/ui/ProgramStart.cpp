#include "ProgramStart.h"

#include "FileSystemCalls.h"
#include "JapaneseApplication.h"
#include "ProgramIcon.h"

#include <QApplication>

namespace platform {

void nameApplication(const ProgramDescription& program) {
    QCoreApplication::setApplicationName(program.name);
    QCoreApplication::setOrganizationName(QStringLiteral("Vantoki"));
    QCoreApplication::setApplicationVersion(programVersion());
}

int startProgram(int argc, char** argv, const ProgramDescription& program, const ProgramStart& start) {
    failWritesPastFileSizeLimit();
    CommandLineRequest request;
    if (const auto answered = answerCommandLineFirst(argc, argv, program, request)) {
        return *answered;
    }
    if (start.withoutWindow) {
        if (const auto ended = start.withoutWindow(request, argc, argv)) {
            return *ended;
        }
    }
    QApplication app(argc, argv);
    // Japanese whatever the system's locale; without Qt's translations the buttons stay English.
    if (const auto translations = installJapaneseTranslations(app); !translations) {
        qWarning("%s", qUtf8Printable(translations.message()));
    }
    useJapaneseApplicationFont();
    nameApplication(program);
    // Read again as the application leaves it, without the toolkit's options: the same request,
    // unless Qt reads an option differently from the list the first reading knows.
    if (const auto answered = answerCommandLine(QApplication::arguments(), program, request)) {
        return *answered;
    }
    presentProgram(program);
    return start.withWindow(request);
}

} // namespace platform
