/*
 * Writes, removes and lists registry values through the Windows API itself, so that tests see
 * types and raw bytes. Each access goes through splitKey(), which turns a QSettings-style name
 * into a root and a path. registryValues() opens the key and lets collect() walk down its subkeys,
 * filling one shared map. The builders above putRegistryValue() produce the byte layouts that it
 * stores unchanged.
 */
#include "RegistryValues.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// The header repeats these numbers without <windows.h>; a wrong one stops the build here.
static_assert(kRegSz == REG_SZ && kRegExpandSz == REG_EXPAND_SZ && kRegBinary == REG_BINARY &&
              kRegDword == REG_DWORD && kRegMultiSz == REG_MULTI_SZ);

namespace {

// The root and the path of a key named as QSettings names it.
std::pair<HKEY, std::wstring> splitKey(const QString& key) {
    QString path = key;
    // "\HKEY_CURRENT_USER\Software\X" gives the path "Software\X", with or without the leading
    // backslash.
    while (path.startsWith(u'\\')) {
        path.remove(0, 1);
    }
    const QString root = path.section(u'\\', 0, 0);
    EXPECT_EQ(root, QStringLiteral("HKEY_CURRENT_USER")) << "tests write under their own key only";
    return {HKEY_CURRENT_USER, path.section(u'\\', 1).toStdWString()};
}

// Adds the values of `key` and then, by recursion, those of its subkeys. It returns nothing
// because ASSERT_EQ needs a void function; a failed one leaves only the current level, and what
// was collected so far stays in the map.
void collect(HKEY key, const QString& path, std::map<QString, RegistryValue>& values) {
    DWORD valueCount = 0;
    DWORD longestName = 0;
    DWORD longestData = 0;
    DWORD subkeyCount = 0;
    DWORD longestSubkey = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeyCount, &longestSubkey, nullptr,
                               &valueCount, &longestName, &longestData, nullptr, nullptr),
              ERROR_SUCCESS);
    const QString prefix = path.isEmpty() ? QString() : path + u'\\';
    for (DWORD i = 0; i < valueCount; ++i) {
        // The longest length reported does not count the terminator, which the enumeration needs
        // room for. nameSize goes in as the capacity and comes back as the length without
        // terminator, so it must be set anew for each value.
        std::vector<wchar_t> name(longestName + 2);
        DWORD nameSize = DWORD(name.size());
        QByteArray data(int(longestData), '\0');
        DWORD dataSize = DWORD(data.size());
        DWORD type = 0;
        ASSERT_EQ(RegEnumValueW(key, i, name.data(), &nameSize, nullptr, &type,
                                reinterpret_cast<BYTE*>(data.data()), &dataSize),
                  ERROR_SUCCESS);
        // The buffer fits the key's largest value: with a longest of 10 bytes, a REG_DWORD is cut
        // back to its 4.
        data.truncate(int(dataSize));
        // A key's default value has an empty name, so under "Titles" it is listed as "Titles\".
        values[prefix + QString::fromWCharArray(name.data(), nameSize)] = {type, data};
    }
    for (DWORD i = 0; i < subkeyCount; ++i) {
        std::vector<wchar_t> name(longestSubkey + 2);
        DWORD nameSize = DWORD(name.size());
        ASSERT_EQ(RegEnumKeyExW(key, i, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        HKEY subkey = nullptr;
        ASSERT_EQ(RegOpenKeyExW(key, name.data(), 0, KEY_READ, &subkey), ERROR_SUCCESS);
        collect(subkey, prefix + QString::fromWCharArray(name.data(), nameSize), values);
        RegCloseKey(subkey);
    }
}

} // namespace

QByteArray registryString(const QString& text) {
    const std::wstring wide = text.toStdWString();
    // wchar_t has two bytes on Windows, so "ab" gives (2 + 1) * 2 = 6 bytes.
    return QByteArray(reinterpret_cast<const char*>(wide.c_str()),
                      qsizetype((wide.size() + 1) * sizeof(wchar_t)));
}

QByteArray registryStrings(const QStringList& strings) {
    QByteArray data;
    for (const QString& s : strings) {
        data += registryString(s);
    }
    // The list "a", "b" takes 4 + 4 + 2 = 10 bytes; an empty list is the last terminator alone.
    return data + QByteArray(sizeof(wchar_t), '\0');
}

QByteArray registryNumber(quint32 number) {
    return QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
}

void putRegistryValue(const QString& key, const QString& subkey, const QString& name, unsigned long type,
                      const QByteArray& data) {
    auto [root, path] = splitKey(key);
    if (!subkey.isEmpty()) {
        path += L"\\" + subkey.toStdWString();
    }
    HKEY opened = nullptr;
    // Creates missing parent keys as well and opens a key that exists, keeping its other values.
    ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    const std::wstring wideName = name.toStdWString();
    EXPECT_EQ(RegSetValueExW(opened, wideName.c_str(), 0, type,
                             reinterpret_cast<const BYTE*>(data.constData()), DWORD(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(opened);
}

void removeRegistryKey(const QString& key) {
    const auto [root, path] = splitKey(key);
    // The results are not checked, so removing a key that does not exist is no failure.
    RegDeleteTreeW(root, path.c_str());
    RegDeleteKeyW(root, path.c_str());
}

std::map<QString, RegistryValue> registryValues(const QString& key) {
    const auto [root, path] = splitKey(key);
    std::map<QString, RegistryValue> values;
    HKEY opened = nullptr;
    // A missing key gives an empty map, the same as a key without values.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS) {
        collect(opened, QString(), values);
        RegCloseKey(opened);
    }
    return values;
}

} // namespace testsupport
