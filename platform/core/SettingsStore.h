#pragma once

#include <QString>

namespace platform {

// The per-user store of one program. Every value is text; an absent key reads as empty text.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString get(const QString& key) const = 0;
    // Reaches the disk before it returns; throws platform::Failure when it cannot.
    virtual void save(const QString& key, const QString& value) = 0;
};

} // namespace platform
