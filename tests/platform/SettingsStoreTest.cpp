#include "QSettingsStore.h"

#include "FileSizeLimit.h"
#include "ReadFile.h"
#include "ReadOnlyFolder.h"
#include "SmallFileSystem.h"
#include "TempSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <system_error>

namespace {

TEST(QSettingsStore, AbsentKeyIsEmptyAndSavedValuesComeBackUnchanged) {
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store("Vantoki", "Quillet");
        EXPECT_TRUE(store.fileName().startsWith(temp.place())) << store.fileName().toStdString();
        EXPECT_EQ(store.get("TD(0)"), QString());
        const QString values[] = {QString(),
                                  QString::fromUtf8("一行目\r\n二行目\r\n"),
                                  QStringLiteral("a, b"),
                                  QStringLiteral("@Variant(x)"),
                                  QStringLiteral("true"),
                                  QStringLiteral(" 1 ")};
        for (const QString& v : values) {
            testsupport::saveNow(store, "TD(15)_2", v);
            EXPECT_EQ(store.get("TD(15)_2"), v);
        }
        testsupport::saveNow(store, "TD(0)", QString::fromUtf8("ソフト"));
    }
    // A fresh store, as at the program's next start, finds what was saved on disk.
    platform::QSettingsStore again("Vantoki", "Quillet");
    EXPECT_EQ(again.get("TD(0)"), QString::fromUtf8("ソフト"));
    EXPECT_EQ(again.get("TD(15)_2"), QStringLiteral(" 1 "));
    const auto raw = platform::QSettingsStore::openNative("Vantoki", "Quillet");
    EXPECT_TRUE(raw->childKeys().contains("TD(0)"));
}

TEST(QSettingsStore, SaveReachesTheDiskBeforeItReturns) {
    testsupport::TempSettings temp;
    platform::QSettingsStore store("Vantoki", "Quillet");
    testsupport::saveNow(store, "TD(1)", QStringLiteral("FW0001"));
    // Another reader, created after the save, without any sync on the writer's side.
    QSettings other(store.fileName(), QSettings::NativeFormat);
    EXPECT_EQ(other.value("TD(1)").toString(), QStringLiteral("FW0001"));
}

} // namespace

namespace {

TEST(TempSettings, WhenItEndsTheStoreDoesNotFallBackToARealFolder) {
#ifdef _WIN32
    GTEST_SKIP()
        << "the store is a file only where QSettings' native format is one: on Windows it is the registry";
#endif
    QString folder;
    {
        testsupport::TempSettings temp;
        folder = temp.path();
    }
    const QSettings after(QSettings::NativeFormat, QSettings::UserScope, "Vantoki", "Quillet");
    EXPECT_TRUE(after.fileName().startsWith(folder)) << after.fileName().toStdString();
}

} // namespace

namespace {

void writeRaw(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unclosed section header is the damage QSettings reports as a format error.
TEST(QSettingsStore, ADamagedStoreIsReportedOnceReadAsFarAsItGoesAndRewrittenByTheNextSave) {
#ifdef _WIN32
    GTEST_SKIP()
        << "the store is a file only where QSettings' native format is one: on Windows it is the registry";
#endif
    testsupport::TempSettings temp;
    const QString file = platform::QSettingsStore("Vantoki", "Quillet").fileName();
    writeRaw(file, "[General]\nTD%280%29=before\n[broken\nTD%281%29=after\n");
    platform::QSettingsStore store("Vantoki", "Quillet");
    const platform::Result<> opened = store.openStatus();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.message(), QString::fromUtf8("設定ファイルの形式が正しくありません: ") + file);
    EXPECT_EQ(store.get("TD(0)"), QStringLiteral("before"));

    // Each save is judged by its own write, not by what the store looked like when it was opened.
    for (const char* value : {"first", "second"}) {
        SCOPED_TRACE(value);
        store.set("TD(2)", QString::fromLatin1(value));
        const platform::Result<> saved = store.sync();
        EXPECT_TRUE(saved.ok()) << (saved.ok() ? "" : saved.message().toStdString());
    }
    QSettings reread(file, QSettings::IniFormat);
    EXPECT_EQ(reread.status(), QSettings::NoError) << "rewritten whole";
    EXPECT_EQ(reread.value("TD(0)").toString(), QStringLiteral("before"));
    EXPECT_EQ(reread.value("TD(2)").toString(), QStringLiteral("second"));
    EXPECT_TRUE(platform::QSettingsStore("Vantoki", "Quillet").openStatus().ok());
}

// A save that fails (the folder cannot take a new file) is reported; once the folder can be
// written again, the next save succeeds and says so.
TEST(QSettingsStore, ASaveAfterAFailedOneIsJudgedByItsOwnWrite) {
#ifdef _WIN32
    GTEST_SKIP()
        << "the store is a file only where QSettings' native format is one: on Windows it is the registry";
#endif
    testsupport::TempSettings back; // where the store's path goes once this test is over
    testsupport::ReadOnlyFolder folder;
    // The store's file directly inside the folder that is locked: <parent>/<organization>/Quillet.conf.
    const QFileInfo where(folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, where.absolutePath());
    platform::QSettingsStore store(where.fileName(), "Quillet");
    ASSERT_EQ(QFileInfo(store.fileName()).absolutePath(), where.absoluteFilePath());
    testsupport::saveNow(store, "TD(0)", QStringLiteral("kept"));
    if (!folder.lock()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, back.path());
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    store.set("TD(1)", QStringLiteral("refused"));
    const platform::Result<> refused = store.sync();
    folder.unlock();
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().startsWith(QString::fromUtf8("設定を保存できません")))
        << refused.message().toStdString();

    store.set("TD(2)", QStringLiteral("accepted"));
    const platform::Result<> accepted = store.sync();
    EXPECT_TRUE(accepted.ok()) << (accepted.ok() ? "" : accepted.message().toStdString());
    QSettings reread(store.fileName(), QSettings::IniFormat);
    EXPECT_EQ(reread.value("TD(0)").toString(), QStringLiteral("kept"));
    EXPECT_EQ(reread.value("TD(1)").toString(), QStringLiteral("refused")) << "kept and written later";
    EXPECT_EQ(reread.value("TD(2)").toString(), QStringLiteral("accepted"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, back.path());
}

} // namespace

namespace {

#ifndef _WIN32
// Writes past the limit fail with EFBIG, as on a full disk, in this process only.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// QSettings writes through QSaveFile, which renames a file cut by a failed last flush over the
// old one and says nothing; the store must not take that for a save.
TEST(QSettingsStore, AStoreCutByAFullDiskIsAFailedSaveAndTheNextSaveWritesItWhole) {
    testsupport::TempSettings temp;
    platform::QSettingsStore store("Vantoki", "Quillet");
    const QString long1 = QString(3000, QLatin1Char('a'));
    testsupport::saveNow(store, "TD(0)", long1);
    for (const qsizetype added : {10, 40000}) {
        SCOPED_TRACE(added);
        const QByteArray before = testsupport::readFile(store.fileName());
        {
            ScopedFileSizeLimit limit(1000);
            store.set("TD(1)", QString(added, QLatin1Char('b')));
            const platform::Result<> saved = store.sync();
            ASSERT_FALSE(saved.ok()) << "a cut store is no save";
            EXPECT_TRUE(saved.message().startsWith(QString::fromUtf8("設定を保存できません")))
                << saved.message().toStdString();
        }
        EXPECT_EQ(testsupport::readFile(store.fileName()), before)
            << "the store on disk is the one before the save";
        EXPECT_EQ(QDir(QFileInfo(store.fileName()).path()).entryList(QDir::Files).size(), 1)
            << "nothing is left beside the store";
        EXPECT_EQ(store.get("TD(0)"), long1) << "the answers are kept for the next save";
        EXPECT_EQ(store.get("TD(1)"), QString(added, QLatin1Char('b')));
    }
    store.set("TD(2)", QStringLiteral("c"));
    ASSERT_TRUE(store.sync().ok());
    QSettings reread(store.fileName(), QSettings::IniFormat);
    EXPECT_EQ(reread.value("TD(0)").toString(), long1);
    EXPECT_EQ(reread.value("TD(1)").toString(), QString(40000, QLatin1Char('b')));
    EXPECT_EQ(reread.value("TD(2)").toString(), QStringLiteral("c"));
}
#endif // _WIN32: no RLIMIT_FSIZE there, and the registry store has no file to cut

} // namespace

#ifndef _WIN32 // a small file system of the test's own is made through Linux's mount namespaces
namespace {

QString systemText(int error) {
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

// The store on a disk of its own with 0, 4 or 8 KB left for a store of 9 KB: the save fails with
// the system's reason, and the store stays whole on disk, also once the event loop has run (as it
// does under the message box that shows the failure), until a save with room writes it all.
TEST(QSettingsStore, ANearlyFullDiskLeavesTheStoreWholeAndSaysWhy) {
    for (const qint64 free : {0, 4096, 8192}) {
        SCOPED_TRACE(free);
        testsupport::TempSettings temp;
        const QString folder = QDir(temp.path()).filePath(QStringLiteral("Vantoki"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const auto outcome = testsupport::runOnSmallFileSystem(folder, 64 << 10, [&] {
            QStringList report;
            platform::QSettingsStore store("Vantoki", "Quillet");
            for (int i = 0; i <= 30; ++i) {
                store.set(QStringLiteral("TD(%1)").arg(i), QString(290, QChar(u'a' + i % 26)));
            }
            report << QString::number(store.sync().ok());
            const QByteArray before = testsupport::readFile(store.fileName());
            report << QString::number(before.size() > 9000 && before.size() < 10000);
            if (!testsupport::fillLeaving(folder, free)) {
                return QStringLiteral("cannot fill");
            }
            store.set(QStringLiteral("TD(5)"), QStringLiteral("new"));
            const platform::Result<> saved = store.sync();
            report << (saved.ok() ? QStringLiteral("saved") : saved.message());
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            report << QString::number(testsupport::readFile(store.fileName()) == before);
            report << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' ');
            QFile::remove(QDir(folder).filePath(QStringLiteral("filler")));
            report << QString::number(store.sync().ok());
            const QSettings reread(store.fileName(), QSettings::IniFormat);
            report << reread.value("TD(5)").toString() << reread.value("TD(30)").toString();
            return testsupport::joinReport(report);
        });
        if (!outcome) {
            GTEST_SKIP() << "no file system of its own can be made here";
        }
        ASSERT_TRUE(outcome->exitedNormally) << outcome->report.toStdString();
        const QString file = QDir(folder).filePath(QStringLiteral("Quillet.conf"));
        const QStringList expected{
            "1",
            "1",
            QString::fromUtf8("設定を保存できません（%1）: %2").arg(systemText(ENOSPC), file),
            "1",
            "filler Quillet.conf",
            "1",
            "new",
            QString(290, QChar(u'a' + 30 % 26))};
        EXPECT_EQ(outcome->report.toStdString(), testsupport::joinReport(expected).toStdString());
    }
}

} // namespace
#endif

namespace {

// Damage that QSettings reads without a format error: the store says so at the start, keeps the
// damaged file beside it before anything rewrites it (one copy, however often it is opened), and
// the next save writes the store anew from what could be read.
TEST(QSettingsStore, AStoreNotReadWholeIsReportedKeptAsACopyAndWrittenAnew) {
#ifdef _WIN32
    GTEST_SKIP()
        << "the store is a file only where QSettings' native format is one: on Windows it is the registry";
#endif
    struct Row {
        const char* what;
        QByteArray text;
        QString message; // with %1 for the file
        QString first;   // TD(0) as read
        bool laterKeysRead;
    };
    const Row rows[] = {
        {"a value ending in a backslash", "[General]\nTD%280%29=name\\\nTD%281%29=FW01\nTD%282%29=two\n",
         QString::fromUtf8("設定ファイルを最後まで読み取れませんでした（2行目の「TD(0)」が読めません）: %1"),
         QStringLiteral("nameTD%281%29=FW01"), true},
        {"an unterminated quotation mark", "[General]\nTD%280%29=\"name\nTD%281%29=FW01\nTD%282%29=two\n",
         QString::fromUtf8("設定ファイルを最後まで読み取れませんでした（2行目の「TD(0)」が読めません）: %1"),
         QStringLiteral("name\nTD%281%29=FW01\nTD%282%29=two\n"), false},
        {"a title's key swallowed",
         "[General]\nTD%280%29=name\n[Titles]\n%2541\\TD%280%29=a\\\n%2541\\TD%281%29=b\n",
         QString::fromUtf8(
             "設定ファイルを最後まで読み取れませんでした（4行目の「Titles/%41/TD(0)」が読めません）: %1"),
         QStringLiteral("name"), false},
        {"a store cut in a quoted last value", "TD%280%29=name\nTD%281%29=\"cut",
         QString::fromUtf8("設定ファイルを最後まで読み取れませんでした（2行目の「TD(1)」が読めません）: %1"),
         QStringLiteral("name"), false},
        {"binary garbage",
         QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR=\x01\x02\n[\x03]\nTD%280%29=\xff\xfe\n", 32),
         QString::fromUtf8("設定ファイルが壊れています（1行目に文字でないバイトがあります）: %1"), QString(),
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::TempSettings temp;
        const QString file = platform::QSettingsStore("Vantoki", "Quillet").fileName();
        writeRaw(file, row.text);
        QString copy;
        for (int start = 0; start < 2; ++start) {
            platform::QSettingsStore store("Vantoki", "Quillet");
            ASSERT_FALSE(store.openStatus().ok());
            EXPECT_EQ(store.openStatus().message(), row.message.arg(file));
            EXPECT_EQ(store.get("TD(0)"), row.first);
            EXPECT_EQ(store.contains("TD(2)"), row.laterKeysRead);
            copy = store.damagedCopy();
            EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("Quillet.conf.damaged-")))
                << copy.toStdString();
            EXPECT_EQ(testsupport::readFile(copy), row.text);
            EXPECT_EQ(platform::openReport(store, QStringLiteral("\n")),
                      store.openStatus().message() +
                          QString::fromUtf8("\n元の設定ファイルは「%1」に残してあります。").arg(copy));
        }
        EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files).size(), 2)
            << "one copy, the store and no more";

        platform::QSettingsStore store("Vantoki", "Quillet");
        store.set("TD(5)", QStringLiteral("answer"));
        const platform::Result<> saved = store.sync();
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
        EXPECT_EQ(testsupport::readFile(copy), row.text) << "the copy is left as it was";
        const platform::QSettingsStore again("Vantoki", "Quillet");
        EXPECT_TRUE(again.openStatus().ok()) << again.openStatus().message().toStdString();
        EXPECT_EQ(again.get("TD(5)"), QStringLiteral("answer"));
        EXPECT_EQ(again.get("TD(0)"), row.first);
        EXPECT_TRUE(again.damagedCopy().isEmpty());
    }
}

// What QSettings itself writes is read whole: every kind of text a user may type, and groups.
TEST(QSettingsStore, AStoreItWroteItselfIsNeverTakenForADamagedOne) {
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store("Vantoki", "Quillet");
        const QString values[] = {QStringLiteral("ends in \\"),         QStringLiteral("\"quoted"),
                                  QStringLiteral("a=b; c, d"),          QString::fromUtf8("タブ\tと改行\r\n"),
                                  QStringLiteral(" spaces "),           QStringLiteral("@at"),
                                  QString::fromUtf8("\u007f\U0001F600")};
        int i = 0;
        for (const QString& value : values) {
            store.set(QStringLiteral("TD(%1)").arg(i), value);
            store.set(QStringLiteral("Titles/%E6%96%B0 [x]=/TD(%1)").arg(i++), value);
        }
        store.set(QStringLiteral("General/key"), QStringLiteral("in a group named General"));
        ASSERT_TRUE(store.sync().ok());
    }
    const platform::QSettingsStore again("Vantoki", "Quillet");
    EXPECT_TRUE(again.openStatus().ok()) << again.openStatus().message().toStdString();
    EXPECT_EQ(again.get(QStringLiteral("TD(0)")), QStringLiteral("ends in \\"));
    EXPECT_EQ(again.get(QStringLiteral("General/key")), QStringLiteral("in a group named General"));
    EXPECT_EQ(again.childKeys(QStringLiteral("Titles/%E6%96%B0 [x]=")).size(), 7);
}

} // namespace

#ifndef _WIN32 // fork() and kill()
namespace {

// Saves that are killed in the middle, again and again: the store always reads whole, with one of
// the values saved, and what a killed save left beside it is gone once the store is opened again.
TEST(QSettingsStore, SavesKilledInTheMiddleLeaveAWholeStoreAndNoLeftovers) {
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store("Vantoki", "Quillet");
        testsupport::saveNow(store, "TD(0)", QStringLiteral("0"));
    }
    const QString file = platform::QSettingsStore("Vantoki", "Quillet").fileName();
    const QDir folder = QFileInfo(file).absoluteDir();
    int leftBehind = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            platform::QSettingsStore store("Vantoki", "Quillet");
            for (int n = 1;; ++n) {
                store.set("TD(0)", QString::number(n));
                store.set("TD(1)", QString(2000 + n % 100, QLatin1Char('x')));
                (void)store.sync();
            }
        }
        ::usleep(useconds_t(2000 + 1700 * round % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        leftBehind += folder.entryList(QDir::Files | QDir::Hidden).size() > 1;
        const platform::QSettingsStore store("Vantoki", "Quillet");
        EXPECT_TRUE(store.openStatus().ok()) << store.openStatus().message().toStdString();
        bool isNumber = false;
        store.get("TD(0)").toInt(&isNumber);
        EXPECT_TRUE(isNumber) << store.get("TD(0)").toStdString();
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Quillet.conf")});
    }
    std::printf("saves killed: %d of 30 left files beside the store, all removed\n", leftBehind);
}

// What saves of ended processes left beside a store is removed when it is opened; the store of
// before such a save stays, named, where the store itself was not read whole. Files of processes
// that still run, and of other names, stay.
TEST(QSettingsStore, LeftoversOfEndedProcessesAreRemovedOrKeptWhereTheyMayBeTheOnlyWholeCopy) {
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        testsupport::TempSettings temp;
        const QString file = platform::QSettingsStore("Vantoki", "Quillet").fileName();
        writeRaw(file, damaged ? QByteArray("TD%280%29=\"cut") : QByteArray("[General]\nTD%280%29=whole\n"));
        const QString gone = QString::number(ended);
        const QStringList leftovers{"Quillet.conf.new-" + gone + "-3", "Quillet.conf.readback-" + gone,
                                    "Quillet.conf.previous-" + gone};
        const QStringList staying{"Quillet.conf.new-1-2", "Quillet.conf.previous-1", "Quillet.conf.mine"};
        for (const QString& name : leftovers + staying) {
            writeRaw(QFileInfo(file).absoluteDir().filePath(name), "[General]\nTD%280%29=earlier\n");
        }
        const platform::QSettingsStore store("Vantoki", "Quillet");
        QStringList expected = staying;
        expected << QStringLiteral("Quillet.conf");
        const QString previous = QFileInfo(file).absoluteDir().filePath("Quillet.conf.previous-" + gone);
        if (damaged) {
            expected << QFileInfo(store.damagedCopy()).fileName() << QFileInfo(previous).fileName();
            EXPECT_EQ(store.earlierStores(), QStringList{previous});
            EXPECT_TRUE(platform::openReport(store, QStringLiteral("\n"))
                            .endsWith(QString::fromUtf8(
                                          "\n途中で止まった保存の前の設定ファイルが「%1」に残っています。")
                                          .arg(previous)));
        } else {
            EXPECT_TRUE(store.earlierStores().isEmpty());
        }
        expected.sort();
        EXPECT_EQ(QFileInfo(file).absoluteDir().entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }
}

} // namespace
#endif

namespace {

// Changes forgotten after a failed save are not written by the next one; what was saved stays.
TEST(QSettingsStore, ChangesDiscardedAfterAFailedSaveAreNeverWritten) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store("Vantoki", "Quillet");
        testsupport::saveNow(store, "TD(0)", QStringLiteral("saved"));
        testsupport::saveNow(store, "TD(2)", QStringLiteral("kept"));
    }
    const testsupport::ChildOutcome outcome = testsupport::runWithFileSizeLimit(16, [] {
        platform::QSettingsStore store("Vantoki", "Quillet");
        store.set("TD(0)", QStringLiteral("failed"));
        store.remove("TD(2)");
        QStringList report;
        report << QString::number(store.sync().ok());
        store.discardChanges();
        report << store.get("TD(0)") << store.get("TD(2)");
        testsupport::liftFileSizeLimit();
        store.set("TD(1)", QStringLiteral("next"));
        report << QString::number(store.sync().ok());
        return testsupport::joinReport(report);
    });
    ASSERT_TRUE(outcome.exitedNormally);
    EXPECT_EQ(testsupport::splitReport(outcome.report),
              (QStringList{QStringLiteral("0"), QStringLiteral("saved"), QStringLiteral("kept"),
                           QStringLiteral("1")}));
    platform::QSettingsStore again("Vantoki", "Quillet");
    EXPECT_EQ(again.get("TD(0)"), QStringLiteral("saved"));
    EXPECT_EQ(again.get("TD(1)"), QStringLiteral("next"));
    EXPECT_EQ(again.get("TD(2)"), QStringLiteral("kept"));
}

} // namespace
