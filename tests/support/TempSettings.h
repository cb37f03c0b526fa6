#pragma once

#include "PrivateSettings.h"
#include "QSettingsStore.h"
#include "SettingsStore.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

// Gives the stores this test opens a fresh, empty place of their own for the life of the object,
// so that no test ever reads or writes the user's own store, nor another test's: a temporary
// folder for the native user-scope settings (QSettings::setPath) on Linux, a registry key of its
// own on Windows, where setPath leaves the registry alone (and Qt's own INI settings in the
// temporary folder).
//
// On Linux the path is not reset afterwards: QSettings has no way back to its default, and an
// empty path would put the store at the root of the file system ("/Vantoki/Quillet.conf"). It
// stays on this object's folder, gone by then, until the next TempSettings moves it again. On
// Windows the key is removed, and stores go back under the process's private key.
class TempSettings {
public:
    TempSettings() {
#ifdef _WIN32
        m_key = newPrivateRegistryKey();
        platform::QSettingsStore::placeInRegistry(m_key);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
#else
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
#endif
    }
    ~TempSettings() {
#ifdef _WIN32
        removePrivateRegistryKey(m_key);
        platform::QSettingsStore::placeInRegistry(privateSettingsPlace());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, privateSettingsFolder());
#endif
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString path() const {
        return m_dir.path();
    }
    // Where the stores are, as QSettings names them: the folder on Linux, the registry key on
    // Windows ("\\HKEY_CURRENT_USER\\Software\\Vantoki-tests\\...").
    QString place() const {
        return m_key.isEmpty() ? m_dir.path() : QStringLiteral("\\") + m_key;
    }

private:
    QTemporaryDir m_dir;
    QString m_key;
};

// set() and sync() of one key, for a store a test prepares: the test fails when it cannot be
// written.
inline void saveNow(platform::SettingsStore& store, const QString& key, const QString& value) {
    store.set(key, value);
    const platform::Result<> written = store.sync();
    ASSERT_TRUE(written.ok()) << written.message().toStdString();
}

} // namespace testsupport
