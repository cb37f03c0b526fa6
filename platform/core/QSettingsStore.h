#pragma once

#include "FileSystemCalls.h"
#include "SettingsStore.h"

#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace platform {

class FileReplacement;

// SettingsStore on QSettings in the native format for organization/application: the registry
// under HKEY_CURRENT_USER\Software\<organization>\<application> on Windows, a plist on macOS,
// $XDG_CONFIG_HOME/<organization>/<application>.conf (default ~/.config) elsewhere. Tests move it
// with QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder) beforehand, which
// the registry ignores: on Windows they move it with placeInRegistry().
//
// Where the store is a file, QSettings only reads it and turns the keys into the file's text;
// the file itself is replaced through the file service, so that a save that fails leaves the
// store on disk as it was and says why.
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore(const QString& organization, const QString& application);

    QString get(const QString& key) const override;
    bool contains(const QString& key) const override;
    QStringList childKeys(const QString& group) const override;
    QStringList childGroups(const QString& group) const override;
    Qt::CaseSensitivity nameCase() const override { return m_values.key_comp().names; }
    void set(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    Result<> sync() override;
    void discardChanges() override;
    Result<> openStatus() const override { return m_openStatus; }
    QString damagedCopy() const override { return m_damagedCopy; }
    QStringList earlierStores() const override { return m_earlierStores; }

    QString fileName() const { return m_fileName; }

    // For tests on Windows: every store opened after this call lives under the registry key
    // `key` ("HKEY_CURRENT_USER\\Software\\...", then <organization>\\<application>) instead of
    // the user's own; an empty key gives the user's place back.
    static void placeInRegistry(const QString& key);
    // The native settings of organization/application where every store of them is, for a reader
    // of the raw keys (tests).
    static std::unique_ptr<QSettings> openNative(const QString& organization, const QString& application);

    // The names in the order of the store's own comparison: the registry ignores case, a file
    // does not.
    struct KeyOrder {
        Qt::CaseSensitivity names = Qt::CaseSensitive;
        bool operator()(const QString& a, const QString& b) const {
            return QString::compare(a, b, names) < 0;
        }
    };
    using Contents = std::map<QString, QVariant, KeyOrder>;

private:
    // One set() (a value) or remove() (none), in the order they came.
    struct Change {
        QString key;
        std::optional<QVariant> value;
    };
    static void apply(const Change& change, Contents& contents);

    // Whether the file was read whole; a damaged one is reported, kept and rewritten at the next save.
    void checkReadWhole(bool formatError);
    QString keptCopy(const QByteArray& text) const;
    void removeLeftovers();
    Result<> syncFile();
    Result<> syncNative();
    Result<QByteArray> fileText(const Contents& contents);
    QString scratchName() const;
    Result<> failedSave(const QString& reason) const;
    Result<> failedSave(const FileReplacement& file) const;

    QString m_organization;
    QString m_application;
    QString m_fileName;
    bool m_inAFile = false;
    Contents m_values;                    // every key as this program sees it, its own changes included
    Contents m_saved;                     // the same without the changes not yet saved
    std::vector<Change> m_changes;        // since the last save that reached the disk
    bool m_rewriteDue = false;            // the store on disk was found damaged
    std::optional<FileVersion> m_version; // the store on disk as last read or written here
    Result<> m_openStatus;
    QString m_damagedCopy;
    QStringList m_earlierStores;
};

} // namespace platform
