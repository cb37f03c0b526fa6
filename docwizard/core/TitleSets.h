#pragma once

#include "SettingsStore.h"

#include <QString>
#include <QStringList>

namespace docwizard {

// The answers of several titles, kept beside the current answers in the same store, each set in
// a group "Titles/<name>/" with the keys of the current answers ("TD(0)" ... "TD(30)") and of the
// additional facts ("Version" ...). The current answers stay the wizard's: a set is only copied
// from them or over them.
//
// A title's name may hold anything a user types ("/", "\", "=", spaces, Japanese); the store
// takes it as a group name in an encoded form (see encodeTitle). Every change is one sync of the
// store, whose failure is returned.
class TitleSets {
public:
    explicit TitleSets(platform::SettingsStore& store);

    // The titles saved, sorted.
    QStringList titles() const;
    bool exists(const QString& title) const;

    // Saves the current answers under `title`, replacing a set of that name.
    platform::Result<> saveCurrentAs(const QString& title);
    // Copies the set over the current answers: each key of the set is copied, each key the set
    // lacks is removed. The author's own details ("TD(23)" to "TD(29)") are left as they are
    // unless `withAuthor`.
    platform::Result<> open(const QString& title, bool withAuthor);
    platform::Result<> remove(const QString& title);
    // Each of the three changes nothing, in the store or on disk, when its save fails.

    // Whether opening the set would change any current answer.
    bool differsFromCurrent(const QString& title, bool withAuthor) const;

    // The store's group of a set, "Titles/<encoded name>".
    static QString groupOf(const QString& title);

    // A title as a group name that no store misreads: the UTF-8 bytes of the name in percent
    // encoding, except ASCII lower-case letters, digits and "-", "_", ".", "~". Upper-case letters
    // are encoded too, so that a store that ignores case (the registry) keeps "A" and "a" apart;
    // "/" and "\" (group separators), "=" and spaces (special in INI keys) never appear as such.
    static QString encodeTitle(const QString& title);
    static QString decodeTitle(const QString& group);

private:
    QStringList keysToCopy(bool withAuthor) const;
    platform::Result<> syncOrDiscard();

    platform::SettingsStore& m_store;
};

} // namespace docwizard
