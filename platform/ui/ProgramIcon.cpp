#include "ProgramIcon.h"

#include <QApplication>
#include <QFile>

namespace platform {

QIcon programIcon(const QString& desktopId) {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/icons/%1/%2.png").arg(size).arg(desktopId);
        if (QFile::exists(file)) {
            icon.addFile(file, QSize(size, size));
        }
    }
    return icon;
}

void presentProgram(const ProgramDescription& program) {
    QGuiApplication::setDesktopFileName(program.desktopId);
    QApplication::setWindowIcon(programIcon(program.desktopId));
}

} // namespace platform
