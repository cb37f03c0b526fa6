#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// Runs one of the build machine's own programs that tests read results back with (poppler's
// pdftotext, pdfinfo, pdftoppm), found on PATH, and gives what it wrote on standard output; false
// with `error` set when it cannot be run or fails. Under Wine a Windows test starts it as the
// Linux program it is (/usr/bin), with the Windows paths among its arguments turned into the
// build machine's (wine_get_unix_file_name); Wine gives such a process neither its pipes nor an
// end to wait for, so it runs through /bin/sh with its output and status in files. On a real
// Windows there are no such programs.
bool runHostTool(const QString& program, const QStringList& arguments, QByteArray& output, QString& error);

} // namespace testsupport
