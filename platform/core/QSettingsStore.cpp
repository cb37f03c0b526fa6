#include "QSettingsStore.h"

#include "Failure.h"

namespace platform {

QSettingsStore::QSettingsStore(const QString& organization, const QString& application)
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization,
                                             application)) {}

QString QSettingsStore::get(const QString& key) const {
    return m_settings->value(key).toString();
}

void QSettingsStore::save(const QString& key, const QString& value) {
    m_settings->setValue(key, value);
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw Failure(QStringLiteral("設定を保存できません（書き込みが拒否されました）: %1")
                          .arg(m_settings->fileName()));
    case QSettings::FormatError:
        throw Failure(QStringLiteral("設定ファイルの形式が正しくありません: %1").arg(m_settings->fileName()));
    }
}

QString QSettingsStore::fileName() const {
    return m_settings->fileName();
}

} // namespace platform
