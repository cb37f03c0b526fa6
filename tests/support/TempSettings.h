#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Points the native user-scope settings of this process at a fresh temporary folder for the life
// of the object, so that no test ever reads or writes the user's own store.
class TempSettings {
public:
    TempSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path()); }
    ~TempSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString()); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
