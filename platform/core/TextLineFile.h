#pragma once

#include "LineSink.h"
#include "ShiftJis.h"

#include <QSaveFile>

namespace platform {

// A code page 932 text file written line by line, every line ended with CR LF. It is written
// through QSaveFile: the file at `path` is replaced only by commit(), and only by a complete new
// file; a failure before that leaves an existing file as it was and no partial file behind.
//
// After the first failure (cannot create, cannot write, a character that code page 932 cannot
// hold) every later call does nothing, commit() returns false and errorString() says why.
class TextLineFile final : public LineSink {
public:
    explicit TextLineFile(const QString& path);
    ~TextLineFile() override; // discards an uncommitted file

    bool open();
    void writeLine(QStringView text) override;
    // Writes `text` with no line end added: for composed documents that already end in CR LF.
    void writeRaw(QStringView text);
    bool commit();

    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    // Writes a whole composed text in one go: open, writeRaw, commit.
    static bool writeWhole(const QString& path, QStringView text, QString* errorString = nullptr);

private:
    void write(QStringView text, bool endLine);

    QSaveFile m_file;
    QString m_error;
    bool m_opened = false;
};

} // namespace platform
