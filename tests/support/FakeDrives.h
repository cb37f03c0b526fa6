#pragma once

#include "Drives.h"

#include <QDir>
#include <QHash>

#include <vector>

namespace testsupport {

// Drives for tests: temporary folders stand in for the drives, any of which can be made "not
// ready", and any folder can be made unreadable, each with the message text the system would give.
// Folders themselves are read from the disk.
class FakeDrives final : public platform::Drives {
public:
    void addDrive(const QString& root, const QString& label, const QString& notReady = QString()) {
        m_drives.push_back({QDir::cleanPath(root), label});
        m_notReady.insert(QDir::cleanPath(root), notReady);
    }
    void failFolder(const QString& folder, const QString& message) {
        m_failing.insert(QDir::cleanPath(folder), message);
    }

    std::vector<platform::Drive> drives() const override { return m_drives; }

    QString driveOf(const QString& folder) const override {
        const QString clean = QDir::cleanPath(folder);
        QString best;
        for (const platform::Drive& drive : m_drives) {
            const bool inside = clean == drive.root || clean.startsWith(drive.root + QLatin1Char('/'));
            if (inside && drive.root.size() > best.size()) {
                best = drive.root;
            }
        }
        return best.isEmpty() ? QDir(clean).rootPath() : best;
    }

    platform::Result<> ready(const QString& root) const override {
        const QString notReady = m_notReady.value(QDir::cleanPath(root));
        if (!notReady.isEmpty()) {
            return platform::Result<>::failure(notReady);
        }
        return {};
    }

    platform::Result<QStringList> subfolders(const QString& folder) const override {
        const QString clean = QDir::cleanPath(folder);
        QString problem = m_failing.value(clean);
        if (problem.isEmpty() && !QDir(clean).exists()) {
            problem = QStringLiteral("No such file or directory");
        }
        if (!problem.isEmpty()) {
            return platform::Result<QStringList>::failure(problem);
        }
        return QDir(clean).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    std::vector<platform::Drive> m_drives;
    QHash<QString, QString> m_notReady;
    QHash<QString, QString> m_failing;
};

} // namespace testsupport
