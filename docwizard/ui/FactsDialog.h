#pragma once

#include "AdditionalFacts.h"

#include "FileDialog.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

namespace docwizard {

// 「追加の情報」: the six optional facts, one box each ("version", "mailAddress", "homepageUrl",
// "description", "iconFile", "archiveFile"); 参照 ("browseArchive") chooses the archive through
// `files`, starting in `folder` (the destination), and the line below ("archiveSize") tells its
// size there. OK ("okButton") gives the facts as typed.
class FactsDialog final : public QDialog {
    Q_OBJECT
public:
    FactsDialog(const AdditionalFacts& facts, const QString& folder, platform::FileDialog& files,
                QWidget* parent);

    AdditionalFacts facts() const;

private:
    void browseArchive();
    void showArchiveSize();

    QString m_folder;
    platform::FileDialog& m_files;
    std::array<QLineEdit*, 6> m_boxes{};
    QLabel* m_archiveSize = nullptr;
};

} // namespace docwizard
