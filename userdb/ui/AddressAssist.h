#pragma once

#include "postal/PostalDictionary.h"

#include "MessageBox.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace userdb {

// What the postal dictionary does for the record on screen: the address from the postal code
// when the code box is left, and the customer barcode's data from the code and the address on
// command. It only writes into the boxes; the record takes them as every edit, through MHozon.
class AddressAssist final : public QObject {
    Q_OBJECT

public:
    struct Boxes {
        QLineEdit* postalCode; // Text1(4)
        QLineEdit* address1;   // Text1(5)
        QLineEdit* address2;   // Text1(6)
        QLineEdit* barcode;    // Text1(10)
    };
    AddressAssist(Boxes boxes, platform::MessageBox& messages, QWidget* window);

    // 「バーコードを住所から作成」: Text1(10) gets the data Japan Post's rules give, or stays as it
    // is and a message says why not.
    void makeBarcode();

    // The dictionary the boxes use, read once, for the other commands that check addresses.
    PostalDictionary& dictionary() { return m_dictionary; }

    // The dictionary's files and dates, for the About box.
    QString dictionaryDescription();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillAddress();

    Boxes m_boxes;
    platform::MessageBox& m_messages;
    QWidget* m_window;
    PostalDictionary m_dictionary;
    QString m_offeredFor; // the code whose address was last offered, until the code box changes
};

} // namespace userdb
