#pragma once

#include "FlagChoice.h"
#include "labels/LabelSelection.h"
#include "records/RecordTable.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace userdb {

// 「印刷するレコード」: all records or one flag's, optionally only those with a postal code, with
// the count each choice gives, and the same records' e-mail addresses for the mailing.
class RecordChoiceBox final : public QGroupBox {
    Q_OBJECT

public:
    RecordChoiceBox(const RecordTable& table, const FlagCaptions& captions, QWidget* parent);

    RecordSelection selection() const;
    void setSelection(const RecordSelection& selection);
    std::vector<int> chosenRecords() const;
    // The line under the choice: how many labels and sheets it gives.
    void showCount(const QString& text);

signals:
    void changed();

private:
    void showSelection();
    void copyMailAddresses();

    const RecordTable& m_table;
    const FlagCaptions& m_captions;
    FlagChoice m_flags;
    QCheckBox* m_postalCodeOnly = nullptr;
    QLabel* m_selectionCount = nullptr;
    QLabel* m_mailCount = nullptr;
};

} // namespace userdb
