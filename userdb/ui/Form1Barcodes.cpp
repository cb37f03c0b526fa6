// 「バーコードを一括作成」: the barcode data of many records from their addresses at once, for a list
// imported from CSV. Like every edit it reaches the data file at the next 保存.
#include "AddressAssist.h"
#include "BulkBarcodeDialog.h"
#include "Form1.h"
#include "postal/BarcodePlan.h"

#include <QAction>
#include <QMenu>

namespace userdb {

void Form1::addBulkBarcodeAction(QMenu* edit) {
    QAction* bulk = edit->addAction(QStringLiteral("バーコードを一括作成(&U)…"), this, &Form1::makeBarcodes);
    bulk->setObjectName(QStringLiteral("actionBulkBarcodes"));
}

void Form1::makeBarcodes() {
    MHozon(); // the record on screen counts as edited
    PostalDictionary& dictionary = m_addressAssist->dictionary();
    if (const platform::Result<> loaded = dictionary.load(); !loaded) {
        m_messages.show(loaded.message(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    auto* dialog = new BulkBarcodeDialog(UserTable, flagCaptions(), dictionary, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const int changed = applyBarcodePlan(UserTable, dialog->plan(), dialog->remakeDiffering());
        Hyouzi();
        m_messages.show(QStringLiteral("%1件のレコードにバーコードのデータを入れました。\r"
                                       "データファイルには「保存」で書き込まれます。")
                            .arg(changed),
                        platform::Buttons::Ok, platform::Icon::Information);
    });
    dialog->open();
}

} // namespace userdb
