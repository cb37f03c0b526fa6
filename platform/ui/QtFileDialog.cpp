/*
 * Asks the user for file names with a QFileDialog made anew for each question. The two questions
 * for opening share their set-up, while saving has its own because it also keeps the default
 * suffix in step with the file type. Questions for one file end in run(), which turns the dialog's
 * outcome into a ChosenFile. Cancelling gives nullopt in all of them.
 */
#include "QtFileDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace platform {

namespace {

std::optional<ChosenFile> run(QFileDialog& dialog, const QStringList& filters) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // indexOf gives -1 for a filter that is not in the list; max makes that 0, the first one.
    return ChosenFile{dialog.selectedFiles().constFirst(),
                      int(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
}

// "CSV (*.csv)" gives "csv".
QString extensionOf(const QString& filter) {
    // Only the first pattern counts: "(*.htm *.html)" gives "htm". "(*.*)" does not match and
    // gives an empty suffix.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void prepareToOpen(QFileDialog& dialog, QFileDialog::FileMode mode, const QStringList& filters) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    dialog.setNameFilters(filters);
}

} // namespace

std::optional<ChosenFile> QtFileDialog::fileToSave(const QString& title, const QString& suggested,
                                                   const QStringList& filters, int selectedFilter) {
    QFileDialog dialog(m_parent, title, suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (selectedFilter >= 0 && selectedFilter < filters.size()) {
        dialog.selectNameFilter(filters[selectedFilter]);
        dialog.setDefaultSuffix(extensionOf(filters[selectedFilter]));
    }
    // The suffix set above serves the starting filter only; without this a type picked later would
    // still give names the old extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(extensionOf(filter)); });
    return run(dialog, filters);
}

std::optional<ChosenFile> QtFileDialog::fileToOpen(const QString& title, const QString& suggested,
                                                   const QStringList& filters) {
    QFileDialog dialog(m_parent, title, suggested);
    prepareToOpen(dialog, QFileDialog::ExistingFile, filters);
    return run(dialog, filters);
}

std::optional<QStringList> QtFileDialog::filesToOpen(const QString& title, const QString& suggested,
                                                     const QStringList& filters) {
    QFileDialog dialog(m_parent, title, suggested);
    prepareToOpen(dialog, QFileDialog::ExistingFiles, filters);
    // Not through run(), which keeps only the first selected file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles();
}

} // namespace platform
