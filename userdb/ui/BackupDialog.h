#pragma once

#include "records/DataFileBackups.h"

#include <QDialog>

#include <vector>

class QListWidget;

namespace userdb {

// バックアップから戻す: the backups of the data file, newest first, with the time each was saved
// and its number of records; the newest chosen to begin with.
class BackupDialog final : public QDialog {
    Q_OBJECT

public:
    BackupDialog(const std::vector<DataFileBackups::Backup>& backups, QWidget* parent);
    // The chosen backup's place in the list.
    int chosen() const;

private:
    QListWidget* m_list = nullptr;
};

} // namespace userdb
