// Renders Quillet's window at steps 0, 15, 17 and 23 into PNG files, for the README:
//   quillet_screenshots <folder>
// The answers come from a settings store in a temporary folder, never the user's own, and the
// folder list opens a temporary folder with a few subfolders.
#include "Form1.h"
#include "PreviewDialog.h"

#include "DocumentPreview.h"
#include "StoredAnswers.h"

#include "Drives.h"
#include "QSettingsStore.h"

#include "JapaneseApplication.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// A message box would wait for a user who is not there. This one writes its text to stderr and
// answers Cancel, so the run goes on; a message alone does not change the exit code.
class NoBoxes final : public platform::MessageBox {
public:
    platform::Answer show(const QString& text, platform::Buttons, platform::Icon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return platform::Answer::Cancel;
    }
};

// The request to end is ignored, so the window cannot stop the run through it before every picture
// is saved.
class NoEnd final : public platform::ProgramEnd {
public:
    void endNow(int) override {}
};

void fillStore(platform::SettingsStore& store) {
    const char* answers[] = {"かんたん家計簿",
                             "KAKEIBO",
                             "kakei110.lzh",
                             "山田　太郎",
                             "VB40032.DLL",
                             "Windows95/98 が動くパソコン",
                             "Windows98 + Visual Basic 4.0",
                             "PC/AT互換機",
                             "Pentium 166MHz",
                             "64MB",
                             "3.2GB",
                             "1999/04/01",
                             "シェアウェア",
                             "1,000円",
                             "1000"};
    // The index in the array is the number in the key: answers[0] goes to TD(0) and the last,
    // answers[14], to TD(14). An answer inserted in the middle would shift every later one.
    for (int k = 0; k < int(std::size(answers)); ++k) {
        store.set(QStringLiteral("TD(%1)").arg(k), QString::fromUtf8(answers[k]));
    }
    // Step 15 is stored in two keys, the ticked boxes as one digit each and the text beside them.
    store.set("TD(15)_1", "100101");
    store.set("TD(15)_2", QString::fromUtf8("／郵便振替／クレジットカード"));
    store.set("TD(16)", QString::fromUtf8("転載自由"));
    store.set("TD(17)", QString::fromUtf8("雑誌付録への収録は事前にご連絡ください。\r\n"
                                          "パソコン通信の各ネットへの転載は自由です。"));
    store.set("TD(23)", QString::fromUtf8("山田　太郎"));
    store.set("TD(24)", QString::fromUtf8("ヤマダ　タロウ"));
    store.set("TD(25)", QString::fromUtf8("〒100-0001\r\n東京都千代田区千代田1-1"));
    store.set("TD(26)", QString::fromUtf8("10010-1"));
    store.set("TD(27)", QString::fromUtf8("1234567"));
    store.set("TD(28)", QString::fromUtf8("SW012345"));
    store.set("TD(29)", QString::fromUtf8("さくら銀行　本店\r\n普通 1234567\r\nヤマダ　タロウ"));
    store.set("TD(30)", "1101");
    if (const platform::Result<> written = store.sync(); !written) {
        std::fprintf(stderr, "%s\n", qPrintable(written.message()));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is built, so this must stand before it. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Under a non-Japanese locale, whatever the machine's, so that the pictures show the fonts and
    // texts the program chooses itself rather than what a Japanese locale would give it.
    qputenv("LANG", "C.UTF-8");
    // LC_ALL outranks LANG, so left in place it would undo the line above.
    qunsetenv("LC_ALL");
    QApplication app(argc, argv);
    if (const auto translations = platform::installJapaneseTranslations(app); !translations) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(translations.message()));
        return 1;
    }
    platform::useJapaneseApplicationFont();
    // Checked after QApplication has taken its own options out of argc and argv, so that an option
    // such as -platform does not count as the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillet_screenshots <folder>\n");
        return 2;
    }
    // Made absolute before the current folder changes below, or a relative target would end up in
    // the temporary folder, which is deleted at the end.
    const QString target = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(target);

    QTemporaryDir store;
    // setPath acts only on QSettings objects made afterwards, so it has to come before the store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    platform::QSettingsStore settings(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    fillStore(settings);

    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/q-XXXXXX"));
    const QDir root(work.path());
    for (const char* name : {"配布物/KAKEIBO", "配布物/資料", "配布物/旧版"}) {
        root.mkpath(QString::fromUtf8(name));
    }
    QDir::setCurrent(root.filePath(QString::fromUtf8("配布物")));

    NoBoxes messages;
    NoEnd programEnd;
    platform::SystemDrives drives;
    docwizard::Form1 window(settings, messages, programEnd, drives);
    window.show();

    auto* ok = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    int failures = 0;
    // One window is taken through all four steps by its own OK button, so the numbers must ascend:
    // the loop below can only go forward.
    for (const int step : {0, 15, 17, 23}) {
        while (window.stepIndex() < step) {
            ok->click();
        }
        // Pending layout and paint events are handled first, so that the picture shows the new
        // step.
        QApplication::processEvents();
        const QString file =
            QDir(target).filePath(QStringLiteral("quillet-step-%1.png").arg(step, 2, 10, QLatin1Char('0')));
        // A picture that cannot be saved does not keep the others from being made; it shows in the
        // exit code.
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
        }
    }
    // The preview of what OK at step 23 would write, from the same answers.
    docwizard::PreviewDialog preview(
        docwizard::previewDocuments(docwizard::storedAnswers(settings), QDir::currentPath()), nullptr);
    // show() returns at once, where exec() would wait for someone to close the dialog.
    preview.show();
    QApplication::processEvents();
    const QString previewFile = QDir(target).filePath(QStringLiteral("quillet-preview.png"));
    if (!preview.grab().save(previewFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(previewFile));
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
