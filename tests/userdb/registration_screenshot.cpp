// Renders 「登録用紙の確認」 for the README: the mailbox of the tests read against a small table,
// with the message that updates a known user chosen, so that the old and new values show:
//   rostera_registration_screenshot <file.png>
// The postal dictionary is the tests' small one, so that the picture does not depend on the
// machine's copy.
#include "RegistrationReview.h"
#include "postal/PostalDictionary.h"
#include "records/RegistrationSources.h"

#include "JapaneseApplication.h"

#include <QApplication>
#include <QDate>
#include <QFile>

#include <cstdio>

namespace {

// Answers No at once and sends the text to stderr, so that a message cannot hold up a run with
// nobody there to click it away.
class NoBoxes final : public platform::MessageBox {
public:
    platform::Answer show(const QString& text, platform::Buttons, platform::Icon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return platform::Answer::No;
    }
};

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is picked when QApplication is constructed, so this comes first; a value
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LANG", "C.UTF-8");
    // LC_ALL takes precedence over LANG, so the value just set would count for nothing while it
    // stays.
    qunsetenv("LC_ALL");
    // Qt's standard paths put the user's data folder before the system ones, so both are pointed
    // at the fixtures, and before the dictionary is constructed.
    qputenv("XDG_DATA_HOME", POSTAL_FIXTURES "/none");
    qputenv("XDG_DATA_DIRS", POSTAL_FIXTURES "/system");
    QApplication app(argc, argv);
    if (const auto translations = platform::installJapaneseTranslations(app); !translations) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(translations.message()));
        return 1;
    }
    platform::useJapaneseApplicationFont();
    // Counted only after QApplication has taken Qt's own options out of argv: "-platform offscreen
    // a.png" still leaves argc at 2. Wrong usage returns 2, the other failures 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: rostera_registration_screenshot <file.png>\n");
        return 2;
    }

    userdb::RecordTable table;
    userdb::Record known;
    known[userdb::Field::UserId] = QStringLiteral("U001");
    known[userdb::Field::Reading] = QString::fromUtf8("ﾌﾙｶﾜ ﾊｼﾞﾒ");
    known[userdb::Field::Name] = QString::fromUtf8("古川 一");
    known[userdb::Field::Phone] = QStringLiteral("03-0000-0000");
    known[userdb::Field::PostalCode] = QStringLiteral("100-0013");
    known[userdb::Field::Address1] = QString::fromUtf8("東京都千代田区霞が関1-1");
    known[userdb::Field::Mail] = QStringLiteral("old@example.jp");
    known[userdb::Field::Other] = QString::fromUtf8("2020/01/01 登録");
    known[userdb::Field::Flags] = userdb::clearedFlagString();
    table.appendRecord(known);
    userdb::FlagCaptions captions;
    captions[0] = QString::fromUtf8("送金済");
    captions[3] = QStringLiteral("Quillet");

    QFile mailbox(QStringLiteral(REGISTRATION_FIXTURES "/five.mbox"));
    if (!mailbox.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(mailbox.fileName()));
        return 1;
    }
    const auto sources = userdb::readRegistrationSources(mailbox.readAll(), QStringLiteral("受信箱.mbox"));
    userdb::PostalDictionary dictionary;
    // The day is fixed, so that the result does not change with the date of the run.
    std::vector<userdb::Registration> registrations =
        userdb::readRegistrations(sources, {table, captions, dictionary, QDate(2026, 12, 20)});
    NoBoxes messages;
    userdb::RegistrationReview review(registrations, table, captions, dictionary, messages);
    review.select(4);
    review.show();
    // Delivers the pending show and layout events, so that the grab does not catch the window
    // before its queued work is done.
    QApplication::processEvents();
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!review.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
