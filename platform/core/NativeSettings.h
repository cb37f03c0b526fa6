#pragma once

#include <QString>
#include <QVariant>

class QSettings;

namespace platform {

// What the system's native store (the registry on Windows) makes of names and values that a
// user, a .reg file or another program put there, beside what QSettings itself writes.

// Whether the native store tells names apart by case. The registry does not: "TD(0)" and
// "td(0)" are one value, "Titles" and "titles" one key, and whichever case the value was first
// written in is the one it keeps.
Qt::CaseSensitivity nativeNameCase();

// The value of `key` in `settings` as this program keeps it: text. In the registry a string
// value is its text as it stands there (REG_EXPAND_SZ with its variables expanded, as Windows'
// own readers take it; QSettings would leave them), but for the "@" that QSettings
// doubles at the start of a text beginning with "@", which is what this program writes; a value
// of several strings (REG_MULTI_SZ) is the text's lines, CR LF between them, the line break of the
// answers; a number (REG_DWORD, REG_QWORD) is its digits. QSettings alone would give no text for
// the list, and would take a text of the forms it writes for values that are no text
// ("@Invalid()", "@ByteArray(...)", "@String(...)" ...) for such a value: this program writes
// only text, so such a text was put there by someone else and means what it says. Elsewhere, and
// for a file's settings, QSettings' value as it reads it.
QVariant nativeValue(const QSettings& settings, const QString& key);

} // namespace platform
