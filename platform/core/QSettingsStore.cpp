#include "QSettingsStore.h"

#include "FileLinks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace platform {

namespace {

QString& registryPlace() {
    static QString key;
    return key;
}

} // namespace

void QSettingsStore::placeInRegistry(const QString& key) {
    registryPlace() = key;
}

QSettingsStore::QSettingsStore(const QString& organization, const QString& application)
    : m_organization(organization), m_application(application), m_settings(open()),
      m_openStatus(judged(m_settings->status())) {}

std::unique_ptr<QSettings> QSettingsStore::open() const {
    if (!registryPlace().isEmpty()) {
        return std::make_unique<QSettings>(
            QStringLiteral("%1\\%2\\%3").arg(registryPlace(), m_organization, m_application),
            QSettings::NativeFormat);
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, m_organization,
                                       m_application);
}

Result<> QSettingsStore::judged(QSettings::Status status) const {
    switch (status) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return Result<>::failure(QStringLiteral("設定を保存できません（書き込みが拒否されました）: %1")
                                     .arg(m_settings->fileName()));
    case QSettings::FormatError:
        return Result<>::failure(
            QStringLiteral("設定ファイルの形式が正しくありません: %1").arg(m_settings->fileName()));
    }
    return {};
}

QString QSettingsStore::get(const QString& key) const {
    return m_settings->value(key).toString();
}

bool QSettingsStore::contains(const QString& key) const {
    return m_settings->contains(key);
}

QStringList QSettingsStore::childKeys(const QString& group) const {
    m_settings->beginGroup(group);
    QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    return keys;
}

QStringList QSettingsStore::childGroups(const QString& group) const {
    m_settings->beginGroup(group);
    QStringList groups = m_settings->childGroups();
    m_settings->endGroup();
    return groups;
}

void QSettingsStore::set(const QString& key, const QString& value) {
    m_settings->setValue(key, value);
}

void QSettingsStore::remove(const QString& key) {
    m_settings->remove(key);
}

namespace {

QSettingsStore::Contents contentsOf(const QSettings& settings) {
    QSettingsStore::Contents all;
    for (const QString& key : settings.allKeys()) {
        all.emplace(key, settings.value(key));
    }
    return all;
}

} // namespace

Result<> QSettingsStore::sync() {
    // A QSettings object keeps the first error it ever had (QSettingsPrivate::setStatus replaces
    // only NoError): once the file was found damaged at the start, or one sync failed, status()
    // goes on reporting that error after every later write, successful or not. So the write is
    // judged by an object opened after it, whose status is its own: objects on one file share
    // its unsaved changes, and the opening writes those still pending (the write above failed)
    // and reports how that went. From then on that object serves the store.
    const Contents expected = contentsOf(*m_settings);
    // The store as it was stays reachable under a second name until the new one has been read
    // back whole, so that a cut store can be put back: a rename, which needs no free space.
    const QString file = m_settings->fileName();
    const QString kept = QStringLiteral("%1.previous-%2").arg(file).arg(QCoreApplication::applicationPid());
    QFile::remove(kept);
    const bool keeping = QFileInfo(file).isFile() && addHardLink(file, kept);
    m_settings->sync();
    std::unique_ptr<QSettings> after = open();
    if (const Result<> status = judged(after->status()); !status) {
        QFile::remove(kept);
        return status;
    }
    m_settings = std::move(after);
    const bool complete = readsBack(expected);
    if (keeping) {
        if (complete) {
            QFile::remove(kept);
        } else {
            renameReplacing(kept, file);
        }
    }
    if (!complete) {
        // Set again, so that the next save writes them all whatever the file holds.
        for (const auto& [key, value] : expected) {
            m_settings->setValue(key, value);
        }
        return Result<>::failure(
            QStringLiteral("設定を保存できません（設定ファイルを最後まで書き込めませんでした）: %1")
                .arg(m_settings->fileName()));
    }
    return {};
}

bool QSettingsStore::readsBack(const Contents& expected) const {
    // QSettings writes through QSaveFile, whose commit() in Qt 6.4 renames the new file over the
    // old one even when flushing its last buffer failed: on a full disk the store is cut and
    // QSettings reports no error. Only a reader of the file itself tells; objects on the same
    // name share what is in memory, so it reads through a link of another name.
    const QString file = m_settings->fileName();
    if (!QFileInfo(file).isFile()) {
        return true; // the registry: no file, and no QSaveFile
    }
    // Beside the store, in the user's own folder, where nobody else can put a link of that name.
    const QString link = QStringLiteral("%1.readback-%2").arg(file).arg(QCoreApplication::applicationPid());
    QFile::remove(link);
    if (!QFile::link(file, link)) {
        return true; // nothing to read it through: Qt's word is all there is
    }
    bool complete = false;
    {
        const QSettings reader(link, QSettings::NativeFormat);
        const Contents found = contentsOf(reader);
        // Keys that another program added in the meantime are no fault; every value written must
        // be there.
        complete = reader.status() == QSettings::NoError &&
                   std::all_of(expected.begin(), expected.end(), [&](const auto& entry) {
                       const auto it = found.find(entry.first);
                       return it != found.end() && it->second == entry.second;
                   });
    }
    QFile::remove(link);
    return complete;
}

QString QSettingsStore::fileName() const {
    return m_settings->fileName();
}

} // namespace platform
