#pragma once

#include "Drives.h"
#include "Result.h"

#include <QFrame>
#include <QTreeWidget>

class QLabel;

namespace docwizard {

// A folder list in the classic style: the open folder's ancestors from the drive's root down,
// the open folder itself (marked), and its subfolders below it. Above the list, the open folder's
// full path. The destination is always the open folder, never a row that is merely highlighted;
// a double-click or Enter on a row asks to open that folder (openRequested), and the owner
// decides with setPath().
class FolderList final : public QFrame {
    Q_OBJECT
public:
    explicit FolderList(const platform::Drives& drives, QWidget* parent = nullptr);

    // The open folder, "/" separators.
    QString path() const { return m_path; }

    // Opens `folder`. When it cannot be read, the failure has the system's text and the list stays
    // as it was. ShowEmpty opens it anyway, with no subfolders listed, for the start of the
    // program, where there is no earlier folder to stay on; the failure is still given back.
    enum class Unreadable { Refuse, ShowEmpty };
    platform::Result<> setPath(const QString& folder, Unreadable unreadable = Unreadable::Refuse);

    // What a screen reader says for the list, which has the focus whenever the frame is given it.
    void setSpokenName(const QString& name, const QString& description);

signals:
    void openRequested(const QString& folder);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(const QString& folder, const QStringList& subfolders);
    void showPathLine();

    const platform::Drives& m_drives;
    QString m_path;
    QLabel* m_pathLabel;
    QTreeWidget* m_tree;
};

// The list part of FolderList: Enter on a row asks to open it, as a double-click does.
class FolderTree final : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

signals:
    void openRowRequested(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace docwizard
