#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace testsupport {

// Windows: the registry as a user, a .reg file or another program fills it, beside QSettings, and
// as it stands afterwards, value by value with its type. `key` names a key the way
// QSettingsStore::fileName() does ("\\HKEY_CURRENT_USER\\Software\\...\\Vantoki\\Quillet").
// The types of values as Windows numbers them (REG_SZ ...), for tests that include no <windows.h>,
// whose macros (MessageBox) would rename the program's own classes.
inline constexpr unsigned long kRegSz = 1;
inline constexpr unsigned long kRegExpandSz = 2;
inline constexpr unsigned long kRegBinary = 3;
inline constexpr unsigned long kRegDword = 4;
inline constexpr unsigned long kRegMultiSz = 7;

struct RegistryValue {
    unsigned long type = 0; // REG_SZ, REG_MULTI_SZ, REG_DWORD ...
    QByteArray data;
    bool operator==(const RegistryValue&) const = default;
};

// The data of the string types (REG_SZ, REG_EXPAND_SZ), with its terminator; of REG_MULTI_SZ, each
// string terminated and the list too; of REG_DWORD, four bytes.
QByteArray registryString(const QString& text);
QByteArray registryStrings(const QStringList& strings);
QByteArray registryNumber(quint32 number);

// Writes `name` in the key `key`\`subkey` (made when missing; `subkey` may be empty or a path
// "Titles\\%41").
void putRegistryValue(const QString& key, const QString& subkey, const QString& name, unsigned long type,
                      const QByteArray& data);

// Removes `key` with everything in it.
void removeRegistryKey(const QString& key);

// Every value under `key`, its subkeys' too, by "subkey\\name" with the names' case as the
// registry keeps it.
std::map<QString, RegistryValue> registryValues(const QString& key);

} // namespace testsupport
