#pragma once

#include "MessageBox.h"
#include "PrinterPage.h"

#include <QString>

namespace userdb {

// The texts of the screen that the address label is printed from, as they stand on screen.
struct LabelScreen {
    QString rightOffset; // Text2(0), mm
    QString downOffset;  // Text2(1), mm
    QString postalCode;  // Text1(4)
    QString address1;    // Text1(5)
    QString address2;    // Text1(6)
    QString name;        // Text1(2)
    QString barcodeData; // Text1(10)
};

// The print button's command (the design's `LabelPrinter`, which the window's procedure of that
// name runs with its screen): confirms, then prints the label of `screen` on a page from
// `printers`.
void printAddressLabel(const LabelScreen& screen, platform::MessageBox& messages,
                       platform::PrinterPageFactory& printers);

} // namespace userdb
