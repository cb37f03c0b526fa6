#pragma once

#include "SettingsStore.h"

#include <QSettings>

#include <memory>

namespace platform {

// SettingsStore on QSettings in the native format for organization/application: the registry
// under HKEY_CURRENT_USER\Software\<organization>\<application> on Windows, a plist on macOS,
// $XDG_CONFIG_HOME/<organization>/<application>.conf (default ~/.config) elsewhere. Tests move it
// with QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder) beforehand.
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore(const QString& organization, const QString& application);

    QString get(const QString& key) const override;
    void save(const QString& key, const QString& value) override;

    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
