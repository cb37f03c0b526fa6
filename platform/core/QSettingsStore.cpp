#include "QSettingsStore.h"

#include "FileLinks.h"
#include "FileReplace.h"
#include "FileSystemCalls.h"
#include "IniFileCheck.h"
#include "NativeSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// The registry on Windows and the plist of macOS are no INI file that this store could write.
constexpr bool kNativeFormatIsAFile =
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    false;
#else
    true;
#endif

// Every key of `settings`, by the comparison of names of the store they are in.
QSettingsStore::Contents contentsOf(const QSettings& settings) {
    const bool native = settings.format() == QSettings::NativeFormat && !kNativeFormatIsAFile;
    QSettingsStore::Contents all(QSettingsStore::KeyOrder{native ? nativeNameCase() : Qt::CaseSensitive});
    for (const QString& key : settings.allKeys()) {
        all.emplace(key, nativeValue(settings, key));
    }
    return all;
}

bool startsWith(const QString& key, const QString& prefix, const QSettingsStore::Contents& contents) {
    return key.startsWith(prefix, contents.key_comp().names);
}

const QString kRefused = QStringLiteral("書き込みが拒否されました");

QString pidText() {
    return QString::number(QCoreApplication::applicationPid());
}

// QSettings keeps every file it has read in a cache by the file's name, with the keys it believes
// the file holds (after a write, those it meant to write), and checks only the size and the time
// to the millisecond before it trusts that cache again. A reader that must see what the disk
// holds therefore reads under a name that no QSettings of this process has used before.
struct Reading {
    QSettingsStore::Contents contents;
    QSettings::Status status = QSettings::NoError;
    bool whole() const { return status == QSettings::NoError; }
};

Reading readingOf(const QSettings& reader) {
    return {contentsOf(reader), reader.status()};
}

// Reads the file under `newName` (a second name of it), which is gone afterwards.
Reading readUnderNewName(const QString& newName) {
    Reading reading = readingOf(QSettings(newName, QSettings::IniFormat));
    QFile::remove(newName);
    return reading;
}

QString& registryPlace() {
    static QString key;
    return key;
}

} // namespace

void QSettingsStore::placeInRegistry(const QString& key) {
    registryPlace() = key;
}

std::unique_ptr<QSettings> QSettingsStore::openNative(const QString& organization,
                                                      const QString& application) {
    if (!registryPlace().isEmpty()) {
        return std::make_unique<QSettings>(
            QStringLiteral("%1\\%2\\%3").arg(registryPlace(), organization, application),
            QSettings::NativeFormat);
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization,
                                       application);
}

QSettingsStore::QSettingsStore(const QString& organization, const QString& application)
    : m_organization(organization), m_application(application), m_inAFile(kNativeFormatIsAFile) {
    const std::unique_ptr<QSettings> opened = openNative(m_organization, m_application);
    const QSettings& native = *opened;
    m_fileName = native.fileName();
    m_version = fileVersion(m_fileName);
    Reading reading;
    if (const QString newName = scratchName(); m_inAFile && m_version && addHardLink(m_fileName, newName)) {
        reading = readUnderNewName(newName); // not what an earlier store of this process left in the cache
    } else {
        reading = readingOf(native);
    }
    m_values = std::move(reading.contents);
    switch (reading.status) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        m_openStatus = Result<>::failure(
            QStringLiteral("設定を保存できません（書き込みが拒否されました）: %1").arg(m_fileName));
        break;
    case QSettings::FormatError:
        m_openStatus =
            Result<>::failure(QStringLiteral("設定ファイルの形式が正しくありません: %1").arg(m_fileName));
        m_rewriteDue = true;
        break;
    }
    if (m_inAFile) {
        checkReadWhole(reading.status == QSettings::FormatError);
        removeLeftovers();
    }
    m_saved = m_values;
}

void QSettingsStore::removeLeftovers() {
    // "<name>.new-<process>-<n>" (scratch files and second names of this version), and
    // "<name>.readback-<process>" and "<name>.previous-<process>" of earlier ones: what a save left
    // beside the store when its process was killed in the middle.
    const QFileInfo store(m_fileName);
    const QDir folder = store.absoluteDir();
    const QString prefix = store.fileName() + u'.';
    for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString kind = name.mid(prefix.size()).section(u'-', 0, 0);
        bool isNumber = false;
        const qint64 pid =
            name.mid(prefix.size()).section(u'-', 1, 1).section(u'.', 0, 0).toLongLong(&isNumber);
        if (!isNumber || pid == QCoreApplication::applicationPid() || !processHasEnded(pid) ||
            (kind != u"new" && kind != u"readback" && kind != u"previous")) {
            continue;
        }
        // The store as it was before that save: no use once the store itself reads whole, maybe the
        // only whole copy when it does not.
        if (kind == u"previous" && !m_openStatus.ok()) {
            m_earlierStores << QDir::toNativeSeparators(folder.filePath(name));
            continue;
        }
        QFile::remove(folder.filePath(name));
    }
}

void QSettingsStore::checkReadWhole(bool formatError) {
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray text = file.readAll();
    QStringList keys;
    for (const auto& entry : m_values) {
        keys << entry.first;
    }
    const std::optional<IniDamage> damage = findIniDamage(text, keys);
    if (!damage && !formatError) {
        return;
    }
    const QString where = QDir::toNativeSeparators(m_fileName);
    if (damage && damage->kind == IniDamage::Kind::NotText) {
        // What QSettings made of bytes that are no text is no setting: only keys and values that
        // a program could have written stay.
        std::erase_if(m_values, [](const auto& entry) {
            return !isWrittenText(entry.first) || !isWrittenText(entry.second.toString());
        });
        m_openStatus = Result<>::failure(
            QStringLiteral("設定ファイルが壊れています（%1行目に文字でないバイトがあります）: %2")
                .arg(damage->line)
                .arg(where));
    } else if (damage && !formatError) {
        m_openStatus = Result<>::failure(
            QStringLiteral("設定ファイルを最後まで読み取れませんでした（%1行目の「%2」が読めません）: %3")
                .arg(damage->line)
                .arg(damage->key, where));
    }
    m_rewriteDue = true;
    m_damagedCopy = keptCopy(text);
}

QString QSettingsStore::keptCopy(const QByteArray& text) const {
    const QFileInfo store(m_fileName);
    const QString prefix = store.fileName() + QStringLiteral(".damaged-");
    // One copy of one damage, however often the program starts before the next save.
    const QDir folder = store.absoluteDir();
    for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden)) {
        QFile earlier(folder.filePath(name));
        if (earlier.size() == text.size() && earlier.open(QIODevice::ReadOnly) && earlier.readAll() == text) {
            return earlier.fileName();
        }
    }
    QString copy =
        folder.filePath(prefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    for (int n = 2; QFileInfo::exists(copy); ++n) {
        copy = copy.section(u'~', 0, 0) + u'~' + QString::number(n);
    }
    // A copy of its own, which an editor that writes the store in place leaves alone; on a full
    // disk a second name of the same file, which needs no room and which the next save, a new
    // file in the store's place, leaves as it is.
    if (replaceFile(copy, text) || addHardLink(m_fileName, copy)) {
        return QDir::toNativeSeparators(copy);
    }
    return {};
}

QString QSettingsStore::get(const QString& key) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? QString() : it->second.toString();
}

bool QSettingsStore::contains(const QString& key) const {
    return m_values.count(key) != 0;
}

QStringList QSettingsStore::childKeys(const QString& group) const {
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    QStringList keys;
    for (auto it = m_values.lower_bound(prefix);
         it != m_values.end() && startsWith(it->first, prefix, m_values); ++it) {
        const QStringView rest = QStringView(it->first).mid(prefix.size());
        if (!rest.contains(QLatin1Char('/'))) {
            keys << rest.toString();
        }
    }
    return keys;
}

QStringList QSettingsStore::childGroups(const QString& group) const {
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    QStringList groups;
    for (auto it = m_values.lower_bound(prefix);
         it != m_values.end() && startsWith(it->first, prefix, m_values); ++it) {
        const QStringView rest = QStringView(it->first).mid(prefix.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash > 0 &&
            (groups.isEmpty() || groups.back().compare(rest.left(slash), m_values.key_comp().names) != 0)) {
            groups << rest.left(slash).toString();
        }
    }
    return groups;
}

void QSettingsStore::apply(const Change& change, Contents& contents) {
    if (change.value) {
        contents[change.key] = *change.value;
        return;
    }
    // As QSettings::remove(): the key and the group of that name with everything inside it.
    contents.erase(change.key);
    const QString prefix = change.key.isEmpty() ? QString() : change.key + QLatin1Char('/');
    auto it = contents.lower_bound(prefix);
    while (it != contents.end() && startsWith(it->first, prefix, contents)) {
        it = contents.erase(it);
    }
}

void QSettingsStore::set(const QString& key, const QString& value) {
    m_changes.push_back({key, QVariant(value)});
    apply(m_changes.back(), m_values);
}

void QSettingsStore::remove(const QString& key) {
    m_changes.push_back({key, std::nullopt});
    apply(m_changes.back(), m_values);
}

void QSettingsStore::discardChanges() {
    m_changes.clear();
    m_values = m_saved;
}

Result<> QSettingsStore::sync() {
    if (m_changes.empty() && !m_rewriteDue) {
        return {};
    }
    return m_inAFile ? syncFile() : syncNative();
}

Result<> QSettingsStore::syncNative() {
    const std::unique_ptr<QSettings> opened = openNative(m_organization, m_application);
    QSettings& native = *opened;
    for (const Change& change : m_changes) {
        if (change.value) {
            // A value whose text stays is left as it is, in the type it has (a number, several
            // lines as several strings): only what changed is written.
            if (native.contains(change.key) &&
                nativeValue(native, change.key).toString() == change.value->toString()) {
                continue;
            }
            native.setValue(change.key, *change.value);
        } else {
            native.remove(change.key);
        }
    }
    native.sync();
    if (native.status() != QSettings::NoError) {
        return failedSave(kRefused);
    }
    m_changes.clear();
    m_rewriteDue = false;
    m_values = contentsOf(native);
    m_saved = m_values;
    return {};
}

QString QSettingsStore::scratchName() const {
    // Counted for the whole process: a name is never given twice, whatever store asks.
    static std::atomic<int> count = 0;
    return QStringLiteral("%1.new-%2-%3").arg(m_fileName, pidText()).arg(++count);
}

Result<> QSettingsStore::failedSave(const QString& reason) const {
    return Result<>::failure(
        QStringLiteral("設定を保存できません（%1）: %2").arg(reason, QDir::toNativeSeparators(m_fileName)));
}

Result<> QSettingsStore::failedSave(const FileReplacement& file) const {
    return failedSave(file.refused() ? kRefused : file.reason());
}

Result<> QSettingsStore::syncFile() {
    Contents contents = m_values;
    // Another program (a second Quillet, a Rostera on another folder) may have saved the store
    // since: its keys stay, with this program's changes over them, as QSettings itself merges.
    if (const auto now = fileVersion(m_fileName); now && now != m_version && !m_rewriteDue) {
        const QString newName = scratchName();
        if (addHardLink(m_fileName, newName)) {
            if (Reading theirs = readUnderNewName(newName); theirs.whole()) {
                contents = std::move(theirs.contents);
                for (const Change& change : m_changes) {
                    apply(change, contents);
                }
            }
        }
    }
    const Result<QByteArray> text = fileText(contents);
    if (!text) {
        return Result<>::failure(text);
    }
    FileReplacement store(m_fileName);
    // Named as this store's other files, so that the new file of a save killed just before it
    // took the store's place is known for a leftover by the next start.
    store.setTemporaryPrefix(QStringLiteral("%1.new-%2-").arg(m_fileName, pidText()));
    if (const Result<> written = store.replaceWith(*text); !written) {
        return failedSave(store);
    }
    m_values = std::move(contents);
    m_saved = m_values;
    m_changes.clear();
    m_rewriteDue = false;
    m_version = fileVersion(m_fileName);
    return {};
}

Result<QByteArray> QSettingsStore::fileText(const Contents& contents) {
    // QSettings alone knows its file's text, and it writes it only to a file of its own: a scratch
    // file beside the store, never the store itself. It writes through QSaveFile, whose commit()
    // in Qt 6.4 renames the file over its target even when the flush of its last buffer (the
    // whole of a small file) failed on a full disk, and QSettings reports no error; so the scratch
    // file counts only once a reader that shares nothing with the writer finds every key in it.
    if (!QDir().mkpath(QFileInfo(m_fileName).absolutePath())) {
        return Result<QByteArray>::failure(failedSave(kRefused));
    }
    const QString scratch = scratchName();
    {
        QSettings writer(scratch, QSettings::IniFormat);
        for (const auto& [key, value] : contents) {
            writer.setValue(key, value);
        }
        writer.sync();
    }
    const QString readable = scratchName();
    QByteArray text;
    bool whole = false;
    if (QFile::rename(scratch, readable)) {
        QFile file(readable);
        if (file.open(QIODevice::ReadOnly)) {
            text = file.readAll();
        }
        const Reading reading = readUnderNewName(readable);
        whole = reading.whole() && reading.contents == contents;
    }
    QFile::remove(scratch);
    if (whole) {
        return text;
    }
    // The system's reason is lost inside QSaveFile: the file service asks the same folder for a
    // file as long as the text could be (each character as four bytes), and says why it cannot.
    qsizetype longest = text.size() + 4096;
    for (const auto& [key, value] : contents) {
        longest += 4 * (key.size() + value.toString().size() + 2);
    }
    FileReplacement probe(m_fileName);
    if (roomFor(probe, longest)) {
        return Result<QByteArray>::failure(
            failedSave(QStringLiteral("設定ファイルを最後まで書き込めませんでした")));
    }
    return Result<QByteArray>::failure(failedSave(probe));
}

} // namespace platform
