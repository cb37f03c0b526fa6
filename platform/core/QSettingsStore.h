#pragma once

#include "SettingsStore.h"

#include <QSettings>

#include <map>
#include <memory>

namespace platform {

// SettingsStore on QSettings in the native format for organization/application: the registry
// under HKEY_CURRENT_USER\Software\<organization>\<application> on Windows, a plist on macOS,
// $XDG_CONFIG_HOME/<organization>/<application>.conf (default ~/.config) elsewhere. Tests move it
// with QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder) beforehand, which
// the registry ignores: on Windows they move it with placeInRegistry().
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore(const QString& organization, const QString& application);

    QString get(const QString& key) const override;
    bool contains(const QString& key) const override;
    QStringList childKeys(const QString& group) const override;
    QStringList childGroups(const QString& group) const override;
    void set(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    Result<> sync() override;
    Result<> openStatus() const override { return m_openStatus; }

    QString fileName() const;

    // For tests on Windows: every store opened after this call lives under the registry key
    // `key` ("HKEY_CURRENT_USER\Software\...", then <organization>\<application>) instead of the
    // user's own; an empty key gives the user's place back.
    static void placeInRegistry(const QString& key);

    using Contents = std::map<QString, QVariant>;

private:
    std::unique_ptr<QSettings> open() const;
    Result<> judged(QSettings::Status status) const;
    // Whether the file on disk holds every value of `expected`.
    bool readsBack(const Contents& expected) const;

    QString m_organization;
    QString m_application;
    std::unique_ptr<QSettings> m_settings;
    Result<> m_openStatus;
};

} // namespace platform
