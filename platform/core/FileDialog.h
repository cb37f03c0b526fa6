#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The file the user chose, and which of the offered file types was selected with it.
struct ChosenFile {
    QString path;
    int filter = 0; // index into the filters offered
};

// The system's dialogs for choosing a file to write or to read. `filters` are file types as
// "説明 (*.csv)"; `suggested` is the folder or file the dialog opens on. Both return nothing when
// the user cancels. Asking before an existing file is replaced is the save dialog's own part.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual std::optional<ChosenFile> fileToSave(const QString& title, const QString& suggested,
                                                 const QStringList& filters, int selectedFilter) = 0;
    virtual std::optional<ChosenFile> fileToOpen(const QString& title, const QString& suggested,
                                                 const QStringList& filters) = 0;
    // One or several existing files, in the order the dialog gives them; nothing on a cancel. A
    // dialog that chooses one file at a time gives that one.
    virtual std::optional<QStringList> filesToOpen(const QString& title, const QString& suggested,
                                                   const QStringList& filters) {
        const std::optional<ChosenFile> one = fileToOpen(title, suggested, filters);
        return one ? std::optional<QStringList>(QStringList{one->path}) : std::nullopt;
    }
};

} // namespace platform
