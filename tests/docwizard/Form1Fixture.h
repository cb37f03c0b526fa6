#pragma once

#include "Form1.h"

#include "RunChecks.h"

#include "QSettingsStore.h"

#include "FakeDrives.h"
#include "RecordingProgramEnd.h"
#include "ScriptedMessageBox.h"
#include "TempSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace testsupport {

// A fresh Form1 for each test, on a settings store in a temporary folder, a scripted message box
// and two fake drives made of temporary folders: "c:" holds the current folder "work" with the
// subfolders "docs" and "out"; "d:" is another ready drive.
class Form1Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(driveC.isValid() && driveD.isValid());
        QDir(driveC.path()).mkpath(QStringLiteral("work/docs"));
        QDir(driveC.path()).mkpath(QStringLiteral("work/out"));
        QDir(driveD.path()).mkpath(QStringLiteral("share"));
        workFolder = QDir::cleanPath(driveC.filePath(QStringLiteral("work")));
        drives.addDrive(driveC.path(), QStringLiteral("c:"));
        drives.addDrive(driveD.path(), QStringLiteral("d:"));
        QDir::setCurrent(workFolder);
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(m_previousFolder);
    }

    // Starts the program: a new window on a new store object, as a new run would.
    docwizard::Form1& start() {
        form.reset();
        store =
            std::make_unique<platform::QSettingsStore>(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        form = std::make_unique<docwizard::Form1>(*store, messages, programEnd, drives);
        return *form;
    }

    template <typename T> T* child(const QString& name) const {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QLineEdit* line(const QString& name) const { return child<QLineEdit>(name); }
    QPlainTextEdit* multi(const QString& name) const { return child<QPlainTextEdit>(name); }
    QCheckBox* check(const char* group, int i) const {
        return child<QCheckBox>(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(i));
    }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }

    void ok() { child<QPushButton>(QStringLiteral("Command1"))->click(); }
    void okUntil(int step) {
        while (form->stepIndex() < step) {
            ok();
        }
    }

    // The text of the step's input box, one-line or multi-line, with CR LF line breaks.
    QString inputText() const {
        if (form->stepIndex() >= 17) {
            // toPlainText() would show a no-break space as a plain one.
            return multi(QStringLiteral("Text1(1)"))
                ->document()
                ->toRawText()
                .replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        }
        return line(QStringLiteral("Text1(0)"))->text();
    }
    void type(const QString& text) {
        if (form->stepIndex() >= 17) {
            multi(QStringLiteral("Text1(1)"))
                ->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        } else {
            line(QStringLiteral("Text1(0)"))->setText(text);
        }
    }

    // Runs `handle` on the modal dialog that the next command opens, once it is up.
    static void whenModal(std::function<void(QWidget*)> handle) {
        auto* timer = new QTimer;
        timer->setInterval(5);
        auto ticks = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, handle, ticks] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer->stop();
                timer->deleteLater();
                handle(modal);
            } else if (++*ticks > 1000) {
                // Never left waiting for a dialog that did not come, to answer one of a later test.
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no dialog opened";
            }
        });
        timer->start();
    }
    // What an earlier run left in the store.
    static void preset(const QString& key, const QString& value) {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        testsupport::saveNow(store, key, value);
    }
    static void clearStore() {
        const auto raw =
            platform::QSettingsStore::openNative(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        raw->clear();
        raw->sync();
    }

    // Everything in the store, straight from the file.
    std::map<QString, QString> storeContents() const { return docwizardtest::storeContents(); }

    // Label captions show CR as a line break.
    static QString shown(const QString& caption) {
        return QString(caption).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    TempSettings temp;
    QTemporaryDir driveC;
    QTemporaryDir driveD;
    QString workFolder;
    FakeDrives drives;
    ScriptedMessageBox messages;
    RecordingProgramEnd programEnd;
    std::unique_ptr<platform::QSettingsStore> store;
    std::unique_ptr<docwizard::Form1> form;

private:
    QString m_previousFolder;
};

} // namespace testsupport
