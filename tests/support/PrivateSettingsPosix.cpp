/*
 * Redirects QSettings and XDG_CONFIG_HOME to one temporary folder, created on first use and shared
 * by the whole process. The registry functions do nothing here, and the key they hand out is
 * empty.
 */
#include "PrivateSettings.h"

#include <QSettings>
#include <QTemporaryDir>

namespace testsupport {

namespace {

QTemporaryDir& privateFolder() {
    static QTemporaryDir folder; // removed when the process ends
    return folder;
}

} // namespace

void keepSettingsPrivate() {
    const QString folder = privateFolder().path();
    // setPath() does not affect QSettings objects that already exist, so this has to run before
    // the first one is opened.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
            QSettings::setPath(format, scope, folder);
        }
    }
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
}

QString privateSettingsPlace() {
    return privateFolder().path();
}

QString privateSettingsFolder() {
    return privateFolder().path();
}

QString newPrivateRegistryKey() {
    return {};
}

void removePrivateRegistryKey(const QString&) {}

} // namespace testsupport
