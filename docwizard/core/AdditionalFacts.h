#pragma once

#include "SettingsStore.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace docwizard {

// The facts about a package that none of the 24 steps asks, each optional. A fact left empty
// leaves the documents exactly as they are without it: its placeholder or its line stays out.
struct AdditionalFacts {
    QString version;
    QString mailAddress;
    QString homepageUrl;
    QString description; // one line, for the homepage's description
    QString iconFile;    // the homepage's icon, as the page refers to it ("soft.gif")
    // The archive that the homepage offers, as the user chose it: a bare file name (or any
    // relative path) is taken from the folder the documents are written to, a whole path as it is.
    QString archiveFile;

    bool operator==(const AdditionalFacts&) const = default;
};

// The store keys of the facts, beside "TD(0)" to "TD(30)" (and in each saved title's group):
// "Version", "MailAddress", "HomepageUrl", "Description", "IconFile", "ArchiveFile".
QStringList factKeys();

// The facts under `group` ("" for the current ones); a key not there is an empty fact.
AdditionalFacts storedFacts(const platform::SettingsStore& store, const QString& group = QString());

// Sets the facts under `group` ("" for the current ones); the caller syncs. An empty fact removes
// its key, so that a store that never held a fact stays as it was.
void setFacts(platform::SettingsStore& store, const AdditionalFacts& facts, const QString& group = QString());

// The OK of the page 追加の情報: the facts set as the current ones, in one sync, whose failure is
// given back.
platform::Result<> saveFacts(platform::SettingsStore& store, const AdditionalFacts& facts);

// The archive's path for documents written into `folder`: a relative one is taken from there.
QString archivePath(const QString& archiveFile, const QString& folder);

// What the user's choice in a file dialog is stored as: the bare name when the file lies in
// `folder`, so that the facts go on fitting when the folder is moved, else the whole path.
QString archiveFileChoice(const QString& chosenPath, const QString& folder);

// The size of the archive in bytes, when the file is there.
std::optional<qint64> archiveBytes(const QString& archiveFile, const QString& folder);

// "1,234,567": the byte count as the homepage gives a size.
QString withThousandsSeparators(qint64 bytes);

} // namespace docwizard
