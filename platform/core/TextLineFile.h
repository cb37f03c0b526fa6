#pragma once

#include "FileReplace.h"
#include "LineSink.h"
#include "Result.h"

namespace platform {

// A code page 932 text file written line by line, every line ended with CR LF. open() makes the
// new file beside the one at `path`; the lines are encoded as they come and written by commit(),
// which replaces the file at `path` through FileReplacement, only with a complete new file. A
// failure before that leaves an existing file as it was and no partial file behind.
//
// After the first failure (cannot create, a character that code page 932 cannot hold, cannot
// write) every later call does nothing and commit() gives that failure.
class TextLineFile final : public LineSink {
public:
    explicit TextLineFile(const QString& path);

    Result<> open();
    void writeLine(QStringView text) override;
    // Writes `text` with no line end added: for composed documents that already end in CR LF.
    void writeRaw(QStringView text);
    Result<> commit();

    bool failed() const { return !m_error.isEmpty(); }

    // Writes a whole composed text in one go: open, writeRaw, commit.
    static Result<> writeWhole(const QString& path, QStringView text);

private:
    void write(QStringView text, bool endLine);

    QString m_path;
    FileReplacement m_file;
    QByteArray m_bytes;
    QString m_error;
    bool m_opened = false;
};

} // namespace platform
