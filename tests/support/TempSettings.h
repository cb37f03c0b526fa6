#pragma once

#include "SettingsStore.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// set() and sync() of one key, for a store a test prepares: the test fails when it cannot be
// written.
inline void saveNow(platform::SettingsStore& store, const QString& key, const QString& value) {
    store.set(key, value);
    const platform::Result<> written = store.sync();
    ASSERT_TRUE(written.ok()) << written.message().toStdString();
}

} // namespace testsupport
