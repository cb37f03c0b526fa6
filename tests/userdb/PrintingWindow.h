#pragma once

#include "Form1.h"
#include "labels/LabelPrinter.h"
#include "records/DataFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "RecordingProgramEnd.h"
#include "ScriptedMessageBox.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// The label the printing tests type: default offsets, half- and full-width characters, and
// barcode data of postal code 100-0001 with the address number 1-1.
inline userdb::LabelScreen sampleLabel() {
    userdb::LabelScreen screen;
    screen.rightOffset = "5";
    screen.downOffset = "5";
    screen.postalCode = "100-0001";
    screen.address1 = QStringLiteral("東京都千代田区千代田");
    screen.address2 = QStringLiteral("1-1 Rostera");
    screen.name = QStringLiteral("山田太郎");
    screen.barcodeData = "10000011-1";
    return screen;
}

// Rostera's real window on a fresh, empty data folder, with the label's fields typed in and the
// print button pressed: the way a user prints, with `printers` behind the button.
class PrintingWindow {
public:
    explicit PrintingWindow(platform::PrinterPageFactory& printers)
        : m_form(std::make_unique<userdb::Form1>(messages, printers, m_programEnd,
                                                 m_folder.filePath(userdb::DataFile::fileName()))) {
        EXPECT_TRUE(m_form->load());
    }

    QLineEdit* edit(const QString& name) const {
        auto* found = m_form->findChild<QLineEdit*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void type(const userdb::LabelScreen& screen) const {
        edit("Text2(0)")->setText(screen.rightOffset);
        edit("Text2(1)")->setText(screen.downOffset);
        edit("Text1(4)")->setText(screen.postalCode);
        edit("Text1(5)")->setText(screen.address1);
        edit("Text1(6)")->setText(screen.address2);
        edit("Text1(2)")->setText(screen.name);
        edit("Text1(10)")->setText(screen.barcodeData);
    }

    void pressPrint() const {
        auto* button = m_form->findChild<QPushButton*>("Command1(4)");
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->text(), QStringLiteral("印刷"));
        button->click();
    }

    const userdb::Form1& form() const { return *m_form; }

    ScriptedMessageBox messages;

private:
    QTemporaryDir m_folder;
    RecordingProgramEnd m_programEnd;
    std::unique_ptr<userdb::Form1> m_form;
};

} // namespace testsupport
