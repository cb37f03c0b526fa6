/*
 * Collects the PNG files under the resource folder :/icons into one multi-size icon and gives it,
 * with the desktop id, to the application.
 */
#include "ProgramIcon.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace platform {

QIcon programIcon(const QString& desktopId) {
    // One folder per size, as the build made them from the SVG (cmake/ProgramIcon.cmake).
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& folder : sizes.entryList(QDir::Dirs)) {
        bool isSize = false;
        const int size = folder.toInt(&isSize);
        const QString file = sizes.filePath(folder + u'/' + desktopId + QStringLiteral(".png"));
        // A folder name that is no number leaves isSize false; without any match the icon stays
        // null.
        if (isSize && QFile::exists(file)) {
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
