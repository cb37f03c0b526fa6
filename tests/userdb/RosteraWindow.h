/*
 * Fixtures that run the form against scripted dialogs and a temporary data file. A test normally
 * writes its records first, queues the answers it expects to need, then calls start(), which
 * builds and loads the form; from there it works the controls through the lookup helpers. The form
 * is given the fixture's own message box, printers, program end and file dialog, so these have to
 * outlive it.
 */
#pragma once

// The real Rostera window offscreen on a data file in a temporary folder, with the scripted
// message box and file dialogs, for the tests of the commands beside the designed buttons.
#include "Form1.h"
#include "records/DataFile.h"

#include "ReadFile.h"
#include "RecordingProgramEnd.h"
#include "ScriptedFileDialog.h"
#include "ScriptedMessageBox.h"
#include "TestText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace rosteratest {

using testsupport::u;

// Text as a Japanese input method hands it over: committed, not typed key by key.
inline void commitText(QWidget* edit, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(edit, &commit);
}

// Fails the test if a page is opened, yet still returns an ordinary failure so that the calling
// code can run on to its end.
class NoPrinter final : public platform::PrinterPageFactory {
public:
    platform::Result<std::unique_ptr<platform::PrinterPage>> openPage() override {
        ADD_FAILURE() << "unexpected print";
        return platform::Result<std::unique_ptr<platform::PrinterPage>>::failure(
            QStringLiteral("no printer"));
    }
};

// The window of a test, its controls found by their designed names.
class RosteraControls : public ::testing::Test {
protected:
    template <typename T> T* control(const QString& name) const {
        // findChild matches both type and object name, so a control of another class under the
        // same name is reported as missing too. The expectation does not stop the test, and
        // counter() dereferences the result at once, so the name must exist.
        T* found = m_form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* text1(int i) const { return control<QLineEdit>(QStringLiteral("Text1(%1)").arg(i)); }
    QLineEdit* text3(int j) const { return control<QLineEdit>(QStringLiteral("Text3(%1)").arg(j)); }
    QCheckBox* check1(int j) const { return control<QCheckBox>(QStringLiteral("Check1(%1)").arg(j)); }
    QPushButton* command1(int i) const { return control<QPushButton>(QStringLiteral("Command1(%1)").arg(i)); }
    QScrollBar* bar() const { return control<QScrollBar>(QStringLiteral("HScroll1")); }
    QString counter() const { return control<QLabel>(QStringLiteral("Label1"))->text(); }
    QAction* action(const char* name) const { return control<QAction>(QString::fromLatin1(name)); }

    std::unique_ptr<userdb::Form1> m_form;
};

class RosteraWindow : public RosteraControls {
protected:
    void TearDown() override {
        EXPECT_EQ(m_messages.unanswered(), 0u) << "boxes the test expected were not shown";
        EXPECT_EQ(m_files.unanswered(), 0u) << "file dialogs the test expected were not shown";
        // The form lives in the base class, whose members are destroyed after those of this class.
        // Without the reset it would outlast the dialogs it was given.
        m_form.reset();
    }

    QString dataFile() const { return m_folder.filePath(userdb::DataFile::fileName()); }
    QString path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    void writeDataFile(const std::vector<userdb::Record>& records,
                       const userdb::FlagCaptions& captions = {}) {
        userdb::RecordTable table;
        for (const userdb::Record& r : records) {
            table.appendRecord(r);
        }
        // The assertion ends only this helper, so a test goes on after a failed write.
        ASSERT_TRUE(userdb::DataFile::write(dataFile(), table, captions).ok());
    }

    userdb::Form1& start(const QString& dataFilePath = QString()) {
        // The old form goes before the new one is built, so a second start() never has two forms
        // on the same file.
        m_form.reset();
        m_form = std::make_unique<userdb::Form1>(m_messages, m_printers, m_programEnd,
                                                 dataFilePath.isEmpty() ? dataFile() : dataFilePath);
        m_form->setFileDialog(m_files);
        EXPECT_TRUE(m_form->load());
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QObject::connect(bar(), &QScrollBar::valueChanged, [this] { ++m_changes; });
        // Connected and zeroed after load(), so changes made while loading are not counted.
        m_changes = 0;
        return *m_form;
    }

    QTemporaryDir m_folder;
    testsupport::ScriptedMessageBox m_messages;
    testsupport::ScriptedFileDialog m_files;
    NoPrinter m_printers;
    testsupport::RecordingProgramEnd m_programEnd;
    int m_changes = 0; // Change events of HScroll1 since start()
};

inline userdb::Record record(std::initializer_list<std::pair<int, const char*>> fields,
                             const char* flags = "") {
    userdb::Record r;
    for (const auto& [f, value] : fields) {
        r[std::size_t(f)] = u(value);
    }
    // Set after the fields, so a Flags value among them is overwritten. Each letter of flags then
    // turns on one position counted from 'a': "ac" sets positions 0 and 2. Letters must stay
    // within the length of the cleared string.
    r[userdb::Field::Flags] = userdb::clearedFlagString();
    for (const char* k = flags; *k; ++k) {
        r[userdb::Field::Flags][*k - 'a'] = u'1';
    }
    return r;
}

} // namespace rosteratest
