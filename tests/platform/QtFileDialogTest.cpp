// The Qt file dialogs behind FileDialog, answered from inside their own modal loop.
#include "QtFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "TempSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Call this before the dialog is opened, since opening blocks: the zero timer fires once the
// dialog's own event loop runs. The lambda copies act because the caller's temporary is gone by
// then.
void answer(const std::function<void(QFileDialog*)>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// The order matters: a type is passed in and reported back as its index in this list.
const QStringList kFilters = {QStringLiteral("CSV UTF-8 (*.csv)"), QStringLiteral("テキスト (*.txt)")};

// QFileDialog keeps its last folder and history in the user's "QtProject" settings.
class QtFileDialogTest : public ::testing::Test {
protected:
    testsupport::TempSettings m_settings;
};

TEST_F(QtFileDialogTest, SaveGivesTheNameWithTheSelectedTypesExtensionAndTheType) {
    QTemporaryDir folder;
    platform::QtFileDialog files(nullptr);
    QString title;
    answer([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->selectedNameFilter(), kFilters[1]);
        // The name has no extension; ".txt" must come from the selected type, index 1.
        dialog->selectFile(QStringLiteral("名簿"));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so it
        // still reaches the override that checks the name.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept(), as the 保存 button calls it
    });
    const auto chosen = files.fileToSave(QStringLiteral("書き出す"), folder.path(), kFilters, 1);
    EXPECT_EQ(title, QStringLiteral("書き出す"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path, folder.filePath(QStringLiteral("名簿.txt")));
    EXPECT_EQ(chosen->filter, 1);
}

TEST_F(QtFileDialogTest, OpenGivesAnExistingFileAndCancelGivesNothing) {
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("a.csv"));
    // Creates an empty file, closed again at the end of the statement, because ExistingFile mode
    // accepts only a file that is there.
    QFile(existing).open(QIODevice::WriteOnly);
    platform::QtFileDialog files(nullptr);
    answer([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept(), as the 保存 button calls it
    });
    const auto chosen = files.fileToOpen(QStringLiteral("読み込む"), folder.path(), kFilters);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path, existing);
    // No type was asked for or picked, so the first one is reported.
    EXPECT_EQ(chosen->filter, 0);

    // Each answer() serves a single dialog, so the second one needs its own.
    answer([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(files.fileToOpen(QStringLiteral("読み込む"), folder.path(), kFilters).has_value());
#ifdef _WIN32
    const QString qtSettings = QStringLiteral("/QtProject.ini"); // INI files are .ini on Windows
#else
    const QString qtSettings = QStringLiteral("/QtProject.conf");
#endif
    EXPECT_TRUE(QFile::exists(m_settings.path() + qtSettings)) << "kept in the test's own folder";
}

} // namespace
