#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Points the native user-scope settings of this process at a fresh temporary folder for the life
// of the object, so that no test ever reads or writes the user's own store.
//
// The path is not reset afterwards: QSettings has no way back to its default, and an empty path
// would put the store at the root of the file system ("/Vantoki/Quillet.conf"). It stays on this
// object's folder, gone by then, until the next TempSettings moves it again.
class TempSettings {
public:
    TempSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path()); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
