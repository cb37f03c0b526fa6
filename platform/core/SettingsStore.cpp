/*
 * Sets one key and syncs at once, writing earlier pending changes too; failure throws.
 */
#include "SettingsStore.h"

#include "Failure.h"

namespace platform {

void SettingsStore::save(const QString& key, const QString& value) {
    set(key, value);
    if (const Result<> written = sync(); !written) {
        throw Failure(written.message());
    }
}

} // namespace platform
