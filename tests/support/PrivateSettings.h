#pragma once

#include <QString>

namespace testsupport {

// Moves the settings of every store this test process opens away from the user's own, for the
// life of the process: the test mains call it before the first test, so that no test, with or
// without a TempSettings of its own, ever reads or writes the user's store. On Linux the native
// and INI stores of both scopes (QSettings::setPath) and XDG_CONFIG_HOME go to a temporary folder;
// on Windows, where setPath leaves the registry alone, the stores go under a registry key of the
// process's own (newPrivateRegistryKey()), removed when the process ends, and Qt's own settings
// (QSettings of the default format) into INI files of a temporary folder.
void keepSettingsPrivate();

// The process's private place: a folder on Linux, a registry key on Windows.
QString privateSettingsPlace();
// The folder of the process's INI and native-file stores (on Windows also Qt's own settings,
// which keepSettingsPrivate() turns into INI files).
QString privateSettingsFolder();

// Windows: a new key of its own under HKEY_CURRENT_USER\Software\Vantoki-tests, for one test's
// stores, and its removal with everything under it.
QString newPrivateRegistryKey();
void removePrivateRegistryKey(const QString& key);

} // namespace testsupport
