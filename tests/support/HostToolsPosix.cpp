/*
 * Runs the tool directly through QProcess. A failed start, 60 seconds without an end, a crash and
 * a nonzero exit code all give false with `error` set, and leave `output` as it was.
 */
#include "HostTools.h"

#include <QProcess>

namespace testsupport {

bool runHostTool(const QString& program, const QStringList& arguments, QByteArray& output, QString& error) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = program + QStringLiteral(": ") + process.errorString() + QLatin1Char(' ') +
                QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    output = process.readAllStandardOutput();
    return true;
}

} // namespace testsupport
