#include "QSettingsStore.h"

namespace platform {

QSettingsStore::QSettingsStore(const QString& organization, const QString& application)
    : m_organization(organization), m_application(application), m_settings(open()),
      m_openStatus(judged(m_settings->status())) {}

std::unique_ptr<QSettings> QSettingsStore::open() const {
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

Result<> QSettingsStore::sync() {
    // A QSettings object keeps the first error it ever had (QSettingsPrivate::setStatus replaces
    // only NoError): once the file was found damaged at the start, or one sync failed, status()
    // goes on reporting that error after every later write, successful or not.
    const bool statusIsFresh = m_settings->status() == QSettings::NoError;
    m_settings->sync();
    if (statusIsFresh) {
        return judged(m_settings->status());
    }
    // So the write is judged by an object opened after it, whose status is its own. Objects on
    // one file share their unsaved changes: when the write above failed, the changes are still
    // pending and this object's opening tries them again and reports that; when it succeeded,
    // the opening reads back the file just written. From then on that object serves the store.
    std::unique_ptr<QSettings> after = open();
    if (const Result<> status = judged(after->status()); !status) {
        return status;
    }
    m_settings = std::move(after);
    return {};
}

QString QSettingsStore::fileName() const {
    return m_settings->fileName();
}

} // namespace platform
