#pragma once

#include "Result.h"

#include <QByteArrayView>
#include <QString>

namespace platform {

// Replaces the file at `path` with exactly `bytes`, or leaves it as it was: the bytes go to a new
// file beside it, every write is checked, the new file reaches the disk, and only then does it
// take the old one's place. A failure names the file and the system's reason ("path: No space
// left on device").
Result<> replaceFile(const QString& path, QByteArrayView bytes);

class FileReplacement;

// Asks the folder of `path` for a new file of `bytes` bytes beside it, which is removed again at
// once, and tells whether it could be written; when not, `probe` holds the system's reason
// (reason(), refused()). For a writer that does not say why it failed (QSaveFile, Qt's PDF
// writer): the same folder, asked for as much, says it instead.
bool roomFor(FileReplacement& probe, qint64 bytes);

// The same in steps, for a caller that has something to do once the new file exists (show
// progress) or writes in pieces:
//
//   FileReplacement file(path);
//   if (auto r = file.open(); !r) ...;     // the new file "<name>.XXXXXX" beside the old one
//   if (auto r = file.write(bytes); !r) ...;
//   if (auto r = file.commit(); !r) ...;   // synced, then renamed over the old file
//
// After a failure every later step fails with the same message and the new file is gone; one not
// committed is removed when the object goes. The new file has no name until commit() (where the
// file system allows unnamed files, as Linux's do; Windows has none); should the process be killed in the
// moment between naming it and putting it in the old one's place, or where unnamed files are not possible at
// any time before commit() ends, it stays behind under its temporary name
// "<name>.XXXXXX", and the old file is whole.
// A symbolic link is followed: the file it points to is replaced and the link stays.
class FileReplacement {
public:
    enum class NewFile {
        UnnamedWherePossible,
        Named, // named from the start, as on file systems without unnamed files (for tests)
    };
    explicit FileReplacement(QString path, NewFile newFile = NewFile::UnnamedWherePossible);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    Result<> open();
    Result<> write(QByteArrayView bytes);
    Result<> commit();
    // open(), write(bytes), commit().
    Result<> replaceWith(QByteArrayView bytes);
    // Removes the new file before its time; the old one stays as it was.
    void cancel();

    // At commit(), just before the new file takes the old one's place, the old file (when there is
    // one) also gets the name `path`: a hard link, which costs nothing whatever the file's size,
    // or a copy where the file system has no hard links. Its failure does not stop the
    // replacement: keepFailure() then says why the old file was not kept.
    void keepOldFileAs(QString path);

    // The new file's temporary name begins with `prefix`, a path in the old file's folder, instead
    // of "<name>.", before its six letters and digits: for a caller that knows its own leftovers
    // by their name. Called before open().
    void setTemporaryPrefix(QString prefix) { m_temporaryPrefix = std::move(prefix); }
    const QString& keepFailure() const { return m_keepFailure; }

    // The system's reason of the failure alone, for a message that names the file itself.
    const QString& reason() const { return m_reason; }
    // Whether the system refused the write as not allowed (permissions, a read-only file system)
    // rather than as impossible (a full disk).
    bool refused() const;

private:
    Result<> fail(int error); // the system's error code: errno, or GetLastError() on Windows
    Result<> failed() const;
    Result<> name();
    QString temporaryName() const;
    void keepOldFile();

    QString m_path;   // as given, for messages
    QString m_target; // the file that is replaced (a link's target)
    QString m_temporary;
    QString m_temporaryPrefix;
    NewFile m_newFile;
    qintptr m_fd = -1; // the new file's descriptor, or its HANDLE on Windows (-1 is INVALID_HANDLE_VALUE)
    bool m_committed = false;
    QString m_reason;
    int m_error = 0;
    QString m_keepAs;
    QString m_keepFailure;
};

} // namespace platform
