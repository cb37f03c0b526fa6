/*
 * Passes values through as QSettings reads them and keeps names case-sensitive.
 */
#include "NativeSettings.h"

#include <QSettings>

namespace platform {

Qt::CaseSensitivity nativeNameCase() {
    return Qt::CaseSensitive;
}

QVariant nativeValue(const QSettings& settings, const QString& key) {
    return settings.value(key);
}

} // namespace platform
