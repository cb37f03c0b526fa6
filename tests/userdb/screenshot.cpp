// Renders Rostera's window showing the second of three records into a PNG file, for the README,
// with a second file the window after 検索 for "さとう", the find dialog beside it, and with a
// third 「登録用紙の確認」 for the tests' mailbox, the message that updates a known user chosen:
//   rostera_screenshot <file.png> [<find.png> [<registrations.png>]]
// The records come from a data file written in a temporary folder.
#include "Form1.h"
#include "RegistrationReview.h"
#include "postal/PostalDictionary.h"
#include "records/DataFile.h"
#include "records/RegistrationSources.h"

#include "DefaultPrinter.h"

#include "JapaneseApplication.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Stands in for the user: the answer is No without waiting, and the text goes to stderr, where it
// shows that a step did not go as planned.
class NoBoxes final : public platform::MessageBox {
public:
    platform::Answer show(const QString& text, platform::Buttons, platform::Icon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return platform::Answer::No;
    }
};

// Swallows a request to end the program, so that the window cannot stop the process before the
// pictures are written.
class NoEnd final : public platform::ProgramEnd {
public:
    void endNow(int) override {}
};

// Puts the strings into the fields by position, from field 0 on. A shorter list leaves the fields
// after it empty, and a skipped field needs "" to hold its place. The list must not be longer than
// a record has fields, as the index is not checked.
userdb::Record record(std::initializer_list<const char*> fields, const QString& flags) {
    userdb::Record r;
    int f = 0;
    for (const char* field : fields) {
        r[std::size_t(f++)] = QString::fromUtf8(field);
    }
    r[userdb::Field::Flags] = flags;
    return r;
}

// The postal dictionary is the tests' small one, so that the picture does not depend on the
// machine's copy.
bool registrationsPicture(const QString& file, platform::MessageBox& messages) {
    // These settings last for the rest of the process, so main calls this function after its own
    // pictures are done.
    qputenv("XDG_DATA_HOME", POSTAL_FIXTURES "/none");
    qputenv("XDG_DATA_DIRS", POSTAL_FIXTURES "/system");
    userdb::RecordTable table;
    // The two empty strings stand for the second address line and the remark; without them the
    // mail address would land in field 6 instead of 7.
    table.appendRecord(
        record({"U001", "ﾌﾙｶﾜ ﾊｼﾞﾒ", "古川 一", "03-0000-0000", "100-0013", "東京都千代田区霞が関1-1", "",
                "old@example.jp", "", "2020/01/01 登録", "10000131-1"},
               userdb::clearedFlagString()));
    userdb::FlagCaptions captions;
    captions[0] = QString::fromUtf8("送金済");
    captions[3] = QStringLiteral("Quillet");
    QFile mailbox(QStringLiteral(REGISTRATION_FIXTURES "/five.mbox"));
    if (!mailbox.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(mailbox.fileName()));
        return false;
    }
    const auto sources = userdb::readRegistrationSources(mailbox.readAll(), QString::fromUtf8("受信箱.mbox"));
    userdb::PostalDictionary dictionary;
    // A fixed day keeps the picture the same whenever it is made.
    std::vector<userdb::Registration> registrations =
        userdb::readRegistrations(sources, {table, captions, dictionary, QDate(2026, 12, 20)});
    userdb::RegistrationReview review(registrations, table, captions, dictionary, messages);
    review.select(4);
    review.show();
    QApplication::processEvents();
    if (!review.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Must happen before QApplication is constructed, which is when the platform is chosen. A
    // platform named in the environment wins over offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Under a non-Japanese locale, whatever the machine's, so that the pictures show the fonts and
    // texts the program chooses itself rather than what a Japanese locale would give it.
    qputenv("LANG", "C.UTF-8");
    // If set, LC_ALL would override LANG.
    qunsetenv("LC_ALL");
    QApplication app(argc, argv);
    if (const auto translations = platform::installJapaneseTranslations(app); !translations) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(translations.message()));
        return 1;
    }
    platform::useJapaneseApplicationFont();
    // QApplication has already removed the options it knows, so what is left is the program name
    // and one to three files.
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: rostera_screenshot <file.png> [<find.png> [<registrations.png>]]\n");
        return 2;
    }

    userdb::RecordTable table;
    QString flags(userdb::kFlagCount, QLatin1Char('0'));
    table.appendRecord(record({"U0001", "ﾔﾏﾀﾞ ﾀﾛｳ", "山田　太郎", "03-1234-5678", "100-0001",
                               "東京都千代田区千代田1-1", "", "taro@example.jp", "", "", "1000001-1-1"},
                              flags));
    // The first record keeps its own string of zeros. These positions count from 0 and match the
    // captions set below: 0 is 送金済, 2 is メール可 and 28 is 学生.
    flags[0] = flags[2] = flags[28] = QLatin1Char('1');
    table.appendRecord(record({"U0002", "ｻﾄｳ ﾊﾅｺ", "佐藤　花子", "06-6123-4567", "530-0001",
                               "大阪府大阪市北区梅田3-1-1", "梅田ハイツ201", "hanako@example.jp",
                               "いつも便利に使っています", "1999年4月登録", "5300001-3-1-1-201"},
                              flags));
    // Only three strings and no flags: everything from the phone number on is empty, which gives
    // the file a sparse record too.
    table.appendRecord(record({"U0003", "ｽｽﾞｷ ｲﾁﾛｳ", "鈴木　一郎"}, QString()));
    userdb::FlagCaptions captions;
    const char* names[] = {"送金済", "登録証送付", "メール可", "年賀状", "雑誌掲載", "バージョンアップ通知"};
    // Fills captions 0 to 5; 27 and 28 are set on their own after the loop.
    for (int k = 0; k < int(std::size(names)); ++k) {
        captions[std::size_t(k)] = QString::fromUtf8(names[k]);
    }
    captions[27] = QString::fromUtf8("法人");
    captions[28] = QString::fromUtf8("学生");

    // The folder is deleted with this object. Being declared before the window, it is destroyed
    // after it, so the data file exists for as long as the window does.
    QTemporaryDir work;
    const QString dataFile = QDir(work.path()).filePath(userdb::DataFile::fileName());
    // The window is given only the path, not the table, so the file has to be complete before
    // load() is called.
    if (const auto written = userdb::DataFile::write(dataFile, table, captions); !written.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(written.message()));
        return 1;
    }

    NoBoxes messages;
    NoEnd programEnd;
    platform::DefaultPrinter printers;
    userdb::Form1 window(messages, printers, programEnd, dataFile);
    if (!window.load()) {
        return 1;
    }
    // The scroll bar counts records from 0, so 1 is the second. The object names used with
    // findChild must match those in the window, since an unknown name gives a null pointer.
    window.findChild<QScrollBar*>(QStringLiteral("HScroll1"))->setValue(1);
    QApplication::processEvents();
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    if (argc >= 3) {
        window.findChild<QAction*>(QStringLiteral("actionFind"))->trigger();
        QDialog* find = window.findChild<QDialog*>(QStringLiteral("FindDialog"));
        find->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(QString::fromUtf8("さとう"));
        // The window still stands on the second record, whose reading is ｻﾄｳ. Going back to the
        // first gives the search a record to move to.
        window.findChild<QScrollBar*>(QStringLiteral("HScroll1"))->setValue(0);
        find->findChild<QPushButton*>(QStringLiteral("findNextButton"))->click();
        QApplication::processEvents();
        const QPixmap shown = window.grab();
        const QPixmap dialog = find->grab();
        constexpr int gap = 16;
        // Side by side with a white strip between: a window of 600x400 and a dialog of 300x150
        // give 916x400, both aligned at the top.
        QPixmap both(shown.width() + gap + dialog.width(), std::max(shown.height(), dialog.height()));
        // A new pixmap has undefined contents, and the strip and the space below the shorter
        // picture are not painted over.
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, shown);
        painter.drawPixmap(shown.width() + gap, 0, dialog);
        // Painting has to be finished before the pixmap is saved.
        painter.end();
        const QString findFile = QString::fromLocal8Bit(argv[2]);
        if (!both.save(findFile)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(findFile));
            return 1;
        }
    }
    // argv[3] is read only when it was given. The function has already reported its failure on
    // stderr.
    if (argc == 4 && !registrationsPicture(QString::fromLocal8Bit(argv[3]), messages)) {
        return 1;
    }
    return 0;
}
