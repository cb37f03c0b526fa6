#include "TitleSets.h"

#include "AdditionalFacts.h"
#include "Steps.h"

#include <QByteArray>

#include <algorithm>

namespace docwizard {

namespace {
const QString kTitlesGroup = QStringLiteral("Titles");
const QByteArray kUpperCase = QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// A title keeps its additional facts beside its answers: they describe the package, not the author.
QStringList titleKeys() {
    return answerKeys() + factKeys();
}
} // namespace

TitleSets::TitleSets(platform::SettingsStore& store) : m_store(store) {}

QString TitleSets::encodeTitle(const QString& title) {
    return QString::fromLatin1(title.toUtf8().toPercentEncoding(QByteArray(), kUpperCase));
}

QString TitleSets::decodeTitle(const QString& group) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(group.toLatin1()));
}

QString TitleSets::groupOf(const QString& title) {
    return kTitlesGroup + QLatin1Char('/') + encodeTitle(title);
}

QStringList TitleSets::titles() const {
    QStringList names;
    for (const QString& group : m_store.childGroups(kTitlesGroup)) {
        // Only groups this program wrote (the same key, in a store that ignores case); anything
        // else in the store is not a title.
        const QString name = decodeTitle(group);
        if (encodeTitle(name).compare(group, m_store.nameCase()) == 0) {
            names << name;
        }
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return names;
}

bool TitleSets::exists(const QString& title) const {
    return m_store.childGroups(kTitlesGroup).contains(encodeTitle(title), m_store.nameCase());
}

QStringList TitleSets::keysToCopy(bool withAuthor) const {
    QStringList keys = titleKeys();
    if (!withAuthor) {
        for (const QString& key : authorKeys()) {
            keys.removeAll(key);
        }
    }
    return keys;
}

platform::Result<> TitleSets::saveCurrentAs(const QString& title) {
    const QString group = groupOf(title);
    m_store.remove(group);
    for (const QString& key : titleKeys()) {
        if (m_store.contains(key)) {
            m_store.set(group + QLatin1Char('/') + key, m_store.get(key));
        }
    }
    return syncOrDiscard();
}

platform::Result<> TitleSets::open(const QString& title, bool withAuthor) {
    const QString group = groupOf(title);
    for (const QString& key : keysToCopy(withAuthor)) {
        const QString saved = group + QLatin1Char('/') + key;
        if (m_store.contains(saved)) {
            m_store.set(key, m_store.get(saved));
        } else {
            m_store.remove(key);
        }
    }
    return syncOrDiscard();
}

platform::Result<> TitleSets::remove(const QString& title) {
    m_store.remove(groupOf(title));
    return syncOrDiscard();
}

// A command that cannot be saved changes nothing: the next OK would otherwise write it after all
// (a title opened over the current answers, a title deleted) while the window says it failed.
platform::Result<> TitleSets::syncOrDiscard() {
    platform::Result<> saved = m_store.sync();
    if (!saved) {
        m_store.discardChanges();
    }
    return saved;
}

bool TitleSets::differsFromCurrent(const QString& title, bool withAuthor) const {
    const QString group = groupOf(title);
    for (const QString& key : keysToCopy(withAuthor)) {
        const QString saved = group + QLatin1Char('/') + key;
        if (m_store.contains(saved) != m_store.contains(key) || m_store.get(saved) != m_store.get(key)) {
            return true;
        }
    }
    return false;
}

} // namespace docwizard
