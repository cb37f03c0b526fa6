#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// What QSettings could not take from the text of an INI file without telling: it reports a
// format error only for an unclosed section header, yet a value ending in a backslash swallows
// the next line and an unterminated quotation mark every line after it, and bytes that are no
// text become keys of their own. Found by reading the file's lines as its writer wrote them.
struct IniDamage {
    enum class Kind {
        NotText,    // bytes that are neither UTF-8 nor line breaks and tabs: no settings file
        KeysUnread, // a line key=value whose key QSettings did not read, or whose value it read on
                    // into the lines after it
    };
    Kind kind = Kind::NotText;
    int line = 0; // the first such line, from 1
    QString key;  // its key, as QSettings names it (KeysUnread)
};

// The first damage of `text`, given the keys that QSettings read from it; empty when every line
// that names a key was read, each value on its own line.
std::optional<IniDamage> findIniDamage(QByteArrayView text, const QStringList& keysRead);

// Whether a key or value read from a file is text a program wrote: no control characters but
// tabs, and no replacement characters of bytes that were not UTF-8.
bool isWrittenText(const QString& text);

} // namespace platform
