#pragma once

#include "FlagChoice.h"
#include "postal/BarcodePlan.h"
#include "records/RecordTable.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace userdb {

class PostalDictionary;

// 「バーコードを一括作成」: for all records or one flag's, what the rules give for the empty barcode
// data (and, when asked, for data that differs from them), shown before 実行 applies it.
class BulkBarcodeDialog final : public QDialog {
    Q_OBJECT

public:
    BulkBarcodeDialog(const RecordTable& table, const FlagCaptions& captions, PostalDictionary& dictionary,
                      QWidget* parent);

    // What 実行 applies, as shown when it was pressed.
    const BarcodePlan& plan() const { return m_plan; }
    bool remakeDiffering() const;

private:
    void showPlan();

    const RecordTable& m_table;
    PostalDictionary& m_dictionary;
    BarcodePlan m_plan;

    FlagChoice m_flags;
    QCheckBox* m_remake = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    QPushButton* m_apply = nullptr;
};

} // namespace userdb
