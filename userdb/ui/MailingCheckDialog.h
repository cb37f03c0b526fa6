#pragma once

#include "labels/MailingCheck.h"
#include "records/RecordTable.h"

#include <QDialog>

class QTreeWidget;

namespace userdb {

// The check before a mailing as a list: each record with its problem; choosing one shows that
// record on the record screen.
class MailingCheckDialog final : public QDialog {
    Q_OBJECT

public:
    MailingCheckDialog(const RecordTable& table, const MailingCheck& check, QWidget* parent);

signals:
    void recordChosen(int record);

private:
    void chooseCurrent();

    QTreeWidget* m_list = nullptr;
};

} // namespace userdb
