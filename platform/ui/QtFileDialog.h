#pragma once

#include "FileDialog.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// FileDialog on QFileDialog, modal to `parent`. A name typed without an extension gets the
// extension of the selected file type, as on Windows.
class QtFileDialog final : public FileDialog {
public:
    explicit QtFileDialog(QWidget* parent) : m_parent(parent) {}
    std::optional<ChosenFile> fileToSave(const QString& title, const QString& suggested,
                                         const QStringList& filters, int selectedFilter) override;
    std::optional<ChosenFile> fileToOpen(const QString& title, const QString& suggested,
                                         const QStringList& filters) override;
    std::optional<QStringList> filesToOpen(const QString& title, const QString& suggested,
                                           const QStringList& filters) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace platform
