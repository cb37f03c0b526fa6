#pragma once

#include <QIODevice>
#include <QString>

namespace platform {

enum class StandardStream { Output, Error };

// Writes `text` to the program's standard output or error so that the reader can read it: in the
// locale's encoding on POSIX systems; on Windows, where the programs are GUI programs without a
// console of their own, into the console of the program that started them (attached on the first
// write), as UTF-16 for a console, as UTF-8 for a pipe or a file. Flushed at once.
void writeText(StandardStream stream, const QString& text);

// A device over writeText for a QTextStream set to UTF-8: what the stream writes reaches the
// standard stream as text, a character cut between two writes whole with the second.
class StandardStreamDevice final : public QIODevice {
public:
    explicit StandardStreamDevice(StandardStream stream);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    StandardStream m_stream;
    QByteArray m_cut; // the start of a UTF-8 sequence whose end has not come yet
};

} // namespace platform
