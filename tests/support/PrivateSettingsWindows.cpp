#include "PrivateSettings.h"

#include "QSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace testsupport {

namespace {

constexpr wchar_t kTestsKey[] = L"Software\\Vantoki-tests";

QString& processKey() {
    static QString key;
    return key;
}

HKEY& privateHive() {
    static HKEY hive = nullptr;
    return hive;
}

void removeProcessKey() {
    removePrivateRegistryKey(processKey());
    if (privateHive()) {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(privateHive());
    }
}

} // namespace

QString newPrivateRegistryKey() {
    static std::atomic<int> next{0};
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Vantoki-tests\\%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(next++);
}

void removePrivateRegistryKey(const QString& key) {
    const QString prefix = QStringLiteral("HKEY_CURRENT_USER\\");
    if (!key.startsWith(prefix)) {
        return;
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, key.mid(prefix.size()).toStdWString().c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, key.mid(prefix.size()).toStdWString().c_str());
    // The common parent goes once the last test process has removed its own key.
    RegDeleteKeyW(HKEY_CURRENT_USER, kTestsKey);
}

QString privateSettingsFolder() {
    static QTemporaryDir folder; // removed when the process ends
    return folder.path();
}

void keepSettingsPrivate() {
    // Qt's own settings (the file dialog's history under "QtProject") are QSettings of the default
    // format, which would be the user's registry: they go to INI files of the process's own.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings::setPath(QSettings::IniFormat, scope, privateSettingsFolder());
    }
    // Qt's file dialog keeps its history in the native format whatever the default (QSettings of a
    // scope and an organization), in HKEY_CURRENT_USER\Software\QtProject: where the system
    // allows, HKEY_CURRENT_USER of this process is a registry hive of its own, in the temporary
    // folder. Wine has no RegOverridePredefKey; its prefixes are the tests' own.
    HKEY hive = nullptr;
    const std::wstring hiveFile =
        QDir::toNativeSeparators(QDir(privateSettingsFolder()).filePath(QStringLiteral("registry.dat")))
            .toStdWString();
    if (RegLoadAppKeyW(hiveFile.c_str(), &hive, KEY_ALL_ACCESS, 0, 0) == ERROR_SUCCESS) {
        if (RegOverridePredefKey(HKEY_CURRENT_USER, hive) == ERROR_SUCCESS) {
            privateHive() = hive;
        } else {
            RegCloseKey(hive);
        }
    }
    processKey() = newPrivateRegistryKey();
    platform::QSettingsStore::placeInRegistry(processKey());
    std::atexit(removeProcessKey);
}

QString privateSettingsPlace() {
    return processKey();
}

} // namespace testsupport
