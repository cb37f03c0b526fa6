#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>

namespace platform {

// The per-user store of one program. Every value is text; an absent key reads as empty text.
// Keys may name a group path with "/" ("Titles/abc/TD(0)").
//
// Changes are kept until sync(), which writes them all in one go: a program that changes several
// keys for one command syncs once, so that the command costs one rewrite of the store.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString get(const QString& key) const = 0;
    virtual bool contains(const QString& key) const = 0;
    // The keys and the groups directly inside `group` ("" for the top level).
    virtual QStringList childKeys(const QString& group) const = 0;
    virtual QStringList childGroups(const QString& group) const = 0;
    // Whether names that differ only in case are different keys. In the registry they are one: the
    // key that a user wrote as "titles\\%e6..." is the one this program names "Titles\\%E6...".
    virtual Qt::CaseSensitivity nameCase() const { return Qt::CaseSensitive; }

    // Seen by get() at once, written by the next sync().
    virtual void set(const QString& key, const QString& value) = 0;
    // A key, or a group with everything inside it.
    virtual void remove(const QString& key) = 0;
    // Writes every change since the last sync; judged by this write alone.
    virtual Result<> sync() = 0;
    // Forgets every change that no sync() has written: the store is again as it was after the
    // last save that reached the disk (or as it was read). For a command that failed to save and
    // is to leave nothing behind that a later save would write after all.
    virtual void discardChanges() = 0;

    // What the store found when it was opened: a damaged store is read as far as it goes and
    // reported here once; the next successful sync() rewrites it whole.
    virtual Result<> openStatus() const { return {}; }
    // The copy of a damaged store kept beside it before anything rewrote it; empty when none.
    virtual QString damagedCopy() const { return {}; }
    // Whole stores of before a save that was cut off (its process killed), kept beside a store that
    // was not read whole; empty otherwise.
    virtual QStringList earlierStores() const { return {}; }
};

// What the user is told of a store that was not read whole: openStatus()'s message, where the
// damaged store was kept and the earlier stores left beside it, on lines of their own
// (`lineBreak`: "\r" in a message box).
inline QString openReport(const SettingsStore& store, const QString& lineBreak) {
    const Result<> opened = store.openStatus();
    if (opened.ok()) {
        return {};
    }
    QString report = opened.message();
    if (!store.damagedCopy().isEmpty()) {
        report +=
            lineBreak + QStringLiteral("元の設定ファイルは「%1」に残してあります。").arg(store.damagedCopy());
    }
    for (const QString& earlier : store.earlierStores()) {
        report += lineBreak +
                  QStringLiteral("途中で止まった保存の前の設定ファイルが「%1」に残っています。").arg(earlier);
    }
    return report;
}

} // namespace platform
