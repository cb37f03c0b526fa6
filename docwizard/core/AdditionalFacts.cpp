/*
 * Carries the optional facts between a settings store and their struct, and handles the archive's
 * name, path and size. Reading and writing both walk two parallel lists by index, one of member
 * pointers and one of store keys. The form that archiveFileChoice gives for storing is turned back
 * into a path by archivePath, on which archiveBytes relies. Nothing is kept here between calls.
 */
#include "AdditionalFacts.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace docwizard {

namespace {

// In the order of the fields of AdditionalFacts.
std::array<QString AdditionalFacts::*, 6> fields() {
    return {&AdditionalFacts::version,     &AdditionalFacts::mailAddress, &AdditionalFacts::homepageUrl,
            &AdditionalFacts::description, &AdditionalFacts::iconFile,    &AdditionalFacts::archiveFile};
}

} // namespace

// Entry i names the key of entry i in fields(), so the two lists must keep the same order and
// length; a swap would store facts under each other's keys.
QStringList factKeys() {
    return {QStringLiteral("Version"),     QStringLiteral("MailAddress"), QStringLiteral("HomepageUrl"),
            QStringLiteral("Description"), QStringLiteral("IconFile"),    QStringLiteral("ArchiveFile")};
}

AdditionalFacts storedFacts(const platform::SettingsStore& store, const QString& group) {
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    const QStringList keys = factKeys();
    AdditionalFacts facts;
    for (std::size_t i = 0; i < fields().size(); ++i) {
        facts.*fields()[i] = store.get(prefix + keys[qsizetype(i)]);
    }
    return facts;
}

// Each key is either written or removed, so no value of an earlier set lingers under the group.
void setFacts(platform::SettingsStore& store, const AdditionalFacts& facts, const QString& group) {
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    const QStringList keys = factKeys();
    for (std::size_t i = 0; i < fields().size(); ++i) {
        const QString& value = facts.*fields()[i];
        if (value.isEmpty()) {
            store.remove(prefix + keys[qsizetype(i)]);
        } else {
            store.set(prefix + keys[qsizetype(i)], value);
        }
    }
}

platform::Result<> saveFacts(platform::SettingsStore& store, const AdditionalFacts& facts) {
    setFacts(store, facts);
    return store.sync();
}

QString archivePath(const QString& archiveFile, const QString& folder) {
    // QDir gives an absolute path back as it is.
    return QDir(folder).filePath(QDir::fromNativeSeparators(archiveFile));
}

QString archiveFileChoice(const QString& chosenPath, const QString& folder) {
    const QFileInfo chosen(chosenPath);
    // An empty folder would make QDir stand for the working directory, and a file there would
    // wrongly be cut to its bare name. The comparison is of cleaned path text, so symbolic links
    // are not resolved.
    if (!folder.isEmpty() &&
        QDir::cleanPath(chosen.absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath())) {
        return chosen.fileName();
    }
    return QDir::toNativeSeparators(chosen.absoluteFilePath());
}

std::optional<qint64> archiveBytes(const QString& archiveFile, const QString& folder) {
    if (archiveFile.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo file(archivePath(archiveFile, folder));
    // A directory of that name counts as no archive too.
    if (!file.isFile()) {
        return std::nullopt;
    }
    return file.size();
}

QString withThousandsSeparators(qint64 bytes) {
    const QString digits = QString::number(bytes);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // (6 left) and i = 4 (3 left). The test i > 0 keeps 123 from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += u',';
        }
        grouped += digits[i];
    }
    return grouped;
}

} // namespace docwizard
