/*
 * Starts a Linux program from a Windows test under Wine as one /bin/sh command line, and learns
 * the result from three files in a temporary folder. Each of these has two names: the Unix path
 * goes into the command, the Windows path is what this code opens. The status file comes last and
 * decides whether `output` or `error` is filled.
 */
#include "HostTools.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <windows.h>

namespace testsupport {

namespace {

// Wine's own export: the build machine's path of a Windows path.
using UnixFileName = char* (*)(const wchar_t*);

UnixFileName wineUnixFileName() {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<UnixFileName>(
                        reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")))
                  : nullptr;
}

// Wine allocates the result on the process heap, so it is copied and then released with HeapFree.
// A path that Wine cannot convert is passed on unchanged.
QString unixPath(UnixFileName convert, const QString& path) {
    char* unix = convert(QDir::toNativeSeparators(path).toStdWString().c_str());
    if (!unix) {
        return path;
    }
    const QString converted = QString::fromUtf8(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return converted;
}

// Inside single quotes the shell expands nothing. A quote in the text closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
QString quoted(const QString& argument) {
    QString inner = argument;
    return QLatin1Char('\'') + inner.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

} // namespace

bool runHostTool(const QString& program, const QStringList& arguments, QByteArray& output, QString& error) {
    const UnixFileName convert = wineUnixFileName();
    if (!convert || !QFile::exists(QStringLiteral("Z:/bin/sh"))) {
        error = program + QStringLiteral(": poppler-utils are not on this system");
        return false;
    }
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[/\\\\]"));
    QTemporaryDir work;
    QString command = QStringLiteral("/usr/bin/") + program;
    for (const QString& argument : arguments) {
        command += QLatin1Char(' ') +
                   quoted(drivePath.match(argument).hasMatch() ? unixPath(convert, argument) : argument);
    }
    const QString out = unixPath(convert, work.filePath(QStringLiteral("out")));
    const QString err = unixPath(convert, work.filePath(QStringLiteral("err")));
    const QString status = unixPath(convert, work.filePath(QStringLiteral("status")));
    // The status is written under another name and then renamed, so once the file exists its
    // content is complete. Written in place, it could be seen while still empty and be taken for a
    // failure.
    command += QStringLiteral(" >%1 2>%2; echo $? >%3.new; mv %3.new %3")
                   .arg(quoted(out), quoted(err), quoted(status));
    std::wstring line = QStringLiteral("Z:\\bin\\sh -c \"%1\"")
                            .arg(QString(command).replace(QLatin1Char('"'), QStringLiteral("\\\"")))
                            .toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        error = program + QStringLiteral(": ") + qt_error_string(int(GetLastError()));
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    QFile done(work.filePath(QStringLiteral("status")));
    // Waits at most 600 times 100 ms, one minute. After that the status file cannot be opened and
    // the run counts as failed.
    for (int waited = 0; !done.exists() && waited < 600; ++waited) {
        QThread::msleep(100);
    }
    QFile stdoutFile(work.filePath(QStringLiteral("out")));
    QFile stderrFile(work.filePath(QStringLiteral("err")));
    if (!done.open(QIODevice::ReadOnly) || done.readAll().trimmed() != "0") {
        error =
            program + QStringLiteral(": failed ") +
            (stderrFile.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(stderrFile.readAll()) : QString());
        return false;
    }
    output = stdoutFile.open(QIODevice::ReadOnly) ? stdoutFile.readAll() : QByteArray();
    return true;
}

} // namespace testsupport
