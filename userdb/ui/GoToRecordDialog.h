#pragma once

#include <QDialog>

class QSpinBox;

namespace userdb {

// レコードへ移動: a record number from 1 to the number of records, the shown one to begin with.
class GoToRecordDialog final : public QDialog {
    Q_OBJECT

public:
    GoToRecordDialog(int recordCount, int currentRecord, QWidget* parent);
    // The chosen record's row, counted from 0.
    int record() const;

private:
    QSpinBox* m_number = nullptr;
};

} // namespace userdb
