#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary folder in which nothing can be created, for tests of a failing save. Permissions
// alone do not stop root (CI runs as root), so it falls back to the immutable attribute. When
// neither works here, usable() is false and the test should skip.
class ReadOnlyFolder {
public:
    ReadOnlyFolder();
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Files that should be there before the folder is locked.
    void addFile(const QString& name, const QByteArray& contents);
    // Locks the folder; returns usable().
    bool lock();
    void unlock();

    bool usable() const { return m_locked; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    bool creatable() const;

    QTemporaryDir m_dir;
    bool m_locked = false;
    bool m_immutable = false;
};

} // namespace testsupport
