#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "OwnDataFolders.h"

namespace testsupport {

// Points this test process's generic data folders (where the postal dictionary is looked for)
// at the test's own folders, and back when it goes: the user's folder is XDG_DATA_HOME, the
// system's XDG_DATA_DIRS. Empty text for either: an empty folder of its own.
class PostalFolders {
public:
    static QString fixture(const QString& name) { return QStringLiteral(POSTAL_FIXTURES "/") + name; }

    PostalFolders(const QString& user, const QString& system)
        : m_oldHome(qgetenv("XDG_DATA_HOME")), m_oldDirs(qgetenv("XDG_DATA_DIRS")),
          m_hadHome(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
          m_hadDirs(qEnvironmentVariableIsSet("XDG_DATA_DIRS")) {
        qputenv("XDG_DATA_HOME", (user.isEmpty() ? m_empty.path() : user).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (system.isEmpty() ? m_empty.path() : system).toLocal8Bit());
    }
    // The dictionary of the system folder only.
    static PostalFolders system() { return PostalFolders(QString(), fixture(QStringLiteral("system"))); }

    ~PostalFolders() {
        restore("XDG_DATA_HOME", m_hadHome, m_oldHome);
        restore("XDG_DATA_DIRS", m_hadDirs, m_oldDirs);
    }
    PostalFolders(const PostalFolders&) = delete;
    PostalFolders& operator=(const PostalFolders&) = delete;

private:
    static void restore(const char* name, bool had, const QByteArray& value) {
        if (had) {
            qputenv(name, value);
        } else {
            qunsetenv(name);
        }
    }
    QTemporaryDir m_empty;
    QByteArray m_oldHome, m_oldDirs;
    bool m_hadHome, m_hadDirs;
};

} // namespace testsupport
