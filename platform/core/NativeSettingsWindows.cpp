#include "NativeSettings.h"

#include <QSettings>
#include <QStringList>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The registry value behind `key` of the store whose key is `storeKey`
// ("\\HKEY_CURRENT_USER\\Software\\Vantoki\\Quillet"), as QSettings names it: the groups of `key`
// are subkeys, "/" and "\" trade places in the names (QSettings' escaping), "." is the key's
// default value.
struct RegistryValue {
    HKEY root = nullptr;
    std::wstring subkey;
    std::wstring name;
};

std::optional<RegistryValue> registryValueOf(const QString& storeKey, const QString& key) {
    QString path = storeKey;
    while (path.startsWith(u'\\')) {
        path.remove(0, 1);
    }
    const QString rootName = path.section(u'\\', 0, 0);
    RegistryValue value;
    if (rootName == u"HKEY_CURRENT_USER") {
        value.root = HKEY_CURRENT_USER;
    } else if (rootName == u"HKEY_LOCAL_MACHINE") {
        value.root = HKEY_LOCAL_MACHINE;
    } else {
        return std::nullopt;
    }
    QString registryKey = key;
    for (QChar& c : registryKey) {
        if (c == u'/') {
            c = u'\\';
        } else if (c == u'\\') {
            c = u'/';
        }
    }
    const qsizetype last = registryKey.lastIndexOf(u'\\');
    QString subkey = path.section(u'\\', 1);
    if (last >= 0) {
        subkey += u'\\' + registryKey.left(last);
    }
    QString name = registryKey.mid(last + 1);
    if (name == u".") {
        name.clear();
    }
    value.subkey = subkey.toStdWString();
    value.name = name.toStdWString();
    return value;
}

// QSettings' escape of a text that starts with "@", which is what this program writes.
QString unescaped(QString text) {
    if (text.startsWith(QLatin1String("@@"))) {
        text.remove(0, 1);
    }
    return text;
}

// A REG_EXPAND_SZ as Windows' own readers take it (RegGetValueW expands it unless asked not to):
// its variables ("%USERPROFILE%") replaced by their values, one that is not set left as it stands.
QString expanded(const wchar_t* text) {
    const DWORD length = ExpandEnvironmentStringsW(text, nullptr, 0);
    std::vector<wchar_t> result(length + 1, L'\0');
    if (length == 0 || ExpandEnvironmentStringsW(text, result.data(), DWORD(result.size())) == 0) {
        return QString::fromWCharArray(text);
    }
    return QString::fromWCharArray(result.data());
}

// The text of a string value (REG_SZ, REG_EXPAND_SZ expanded, REG_MULTI_SZ as lines), as the
// registry holds it.
std::optional<QString> registryText(const RegistryValue& where) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(where.root, where.subkey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    std::optional<QString> text;
    if (RegQueryValueExW(key, where.name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)) {
        // Room for the terminating zeros that a value written without them lacks.
        std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
        DWORD got = DWORD(data.size() * sizeof(wchar_t));
        if (RegQueryValueExW(key, where.name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                             &got) == ERROR_SUCCESS) {
            if (type == REG_MULTI_SZ) {
                QStringList lines;
                for (const QString& line :
                     QString::fromWCharArray(data.data(), qsizetype(got / sizeof(wchar_t)))
                         .split(QChar(u'\0'))) {
                    lines << unescaped(line);
                }
                while (!lines.isEmpty() && lines.back().isEmpty()) {
                    lines.removeLast(); // the list's terminator
                }
                text = lines.join(kLineBreak);
            } else {
                // Up to its terminator.
                text = unescaped(type == REG_EXPAND_SZ ? expanded(data.data())
                                                       : QString::fromWCharArray(data.data()));
            }
        }
    }
    RegCloseKey(key);
    return text;
}

} // namespace

Qt::CaseSensitivity nativeNameCase() {
    return Qt::CaseInsensitive;
}

QVariant nativeValue(const QSettings& settings, const QString& key) {
    QVariant value = settings.value(key);
    if (settings.format() != QSettings::NativeFormat) {
        return value;
    }
    // The text as the store's own key holds it. A value that is no text (a number, bytes) and one
    // that QSettings found in one of its fallbacks (HKEY_LOCAL_MACHINE, "OrganizationDefaults")
    // stays as QSettings read it.
    if (const std::optional<RegistryValue> where = registryValueOf(settings.fileName(), key)) {
        if (const std::optional<QString> text = registryText(*where)) {
            return *text;
        }
    }
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(kLineBreak);
    }
    return value;
}

} // namespace platform
