// What only Windows does: the file service's replacement through MoveFileExW and its failures, the
// system's reasons from FormatMessageW, the limits of Windows names, drive letters and the store in
// the registry. Built and run only in the Windows build (under Wine in CI).
#include "Drives.h"
#include "FileReplace.h"
#include "PathLimits.h"
#include "QSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ReadFile.h"
#include "RegistryValues.h"
#include "TempSettings.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using testsupport::readFile;
using testsupport::registryNumber;
using testsupport::registryString;
using testsupport::registryStrings;
using testsupport::registryValues;

// Win32 calls get the path with backslashes and in UTF-16; wchar_t has 16 bits on Windows, so the
// code units pass through unchanged.
std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// A failing ASSERT leaves only this helper: the test is marked as failed, but its caller runs on.
// QFile's destructor closes the file on return, so no handle from here can block the replacement
// that follows.
void writeWhole(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Hidden files are asked for because entryList otherwise leaves them out, and a temporary file
// left behind with that attribute would go unnoticed.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Another program holding the file open without FILE_SHARE_DELETE (an editor, a virus scanner): the
// new file cannot take its place, and the old one stays as it was.
TEST(WindowsFileReplace, AFileHeldOpenWithoutSharingKeepsItsBytesAndTheNewFileGoes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rostera.DBF"));
    writeWhole(path, "old");
    // While this handle is open others may only read the file, so moving another file over it is
    // refused.
    const HANDLE held = CreateFileW(native(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const platform::Result<> r = platform::replaceFile(path, "new");
    // Closed before the first assertion that can end the test, since an open handle would also
    // keep the temporary folder from being deleted.
    CloseHandle(held);
    ASSERT_FALSE(r.ok());
    // Windows says the file is in use; Wine, that access is denied.
    const QString start = QDir::toNativeSeparators(path) + QStringLiteral(": ");
    EXPECT_TRUE(r.message() == start + qt_error_string(ERROR_SHARING_VIOLATION) ||
                r.message() == start + qt_error_string(ERROR_ACCESS_DENIED))
        << r.message().toStdString();
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("Rostera.DBF")}) << "no new file is left";
    // The same call now succeeds, which shows that the open handle was the cause of the refusal
    // and not the path or the folder.
    EXPECT_TRUE(platform::replaceFile(path, "new").ok()) << "once the other program lets go";
    EXPECT_EQ(readFile(path), "new");
}

TEST(WindowsFileReplace, AReadOnlyFileIsNotReplacedAndTheReasonIsWindowsOwn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ReadMe.txt"));
    writeWhole(path, "old");
    ASSERT_TRUE(SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_READONLY));
    const platform::Result<> r = platform::replaceFile(path, "new");
    // The attribute comes off before the assertions, so that cleaning up does not depend on how
    // the test ends: Windows refuses to delete a read-only file.
    SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(),
              QDir::toNativeSeparators(path) + QStringLiteral(": ") + qt_error_string(ERROR_ACCESS_DENIED));
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("ReadMe.txt")});
}

TEST(WindowsFileReplace, AHiddenFileStaysHiddenAndAJapanesePathIsWritten) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString::fromUtf8("配布文書　第２版"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QString::fromUtf8("使用方法.txt"));
    writeWhole(path, "old");
    ASSERT_TRUE(SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The bytes are 使用方法 in Shift_JIS, two for each character. They are handed over as bytes and
    // must come back unchanged.
    ASSERT_TRUE(platform::replaceFile(path, "\x8e\x67\x97\x70\x95\xfb\x96\x40").ok());
    EXPECT_EQ(readFile(path), "\x8e\x67\x97\x70\x95\xfb\x96\x40");
    // A plain move over the old file would bring the new file's own attributes with it, so the
    // hidden flag survives only if it is carried over.
    EXPECT_TRUE(GetFileAttributesW(native(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(filesIn(folder), QStringList{QString::fromUtf8("使用方法.txt")});
}

TEST(WindowsFileReplace, AFolderInTheFilesPlaceIsRefusedWithWindowsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ReadMe.txt")));
    // MoveFileExW does not put a file in the place of an existing folder and reports that access
    // is denied.
    const platform::Result<> r = platform::replaceFile(dir.filePath(QStringLiteral("ReadMe.txt")), "new");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), QDir::toNativeSeparators(dir.filePath(QStringLiteral("ReadMe.txt"))) +
                               QStringLiteral(": ") + qt_error_string(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("ReadMe.txt"))).isDir());
}

// Without the long-path opt-in Windows takes 255 UTF-16 units a name and MAX_PATH a path; the new
// file "<name>.XXXXXX" must fit too.
TEST(WindowsPathLimits, ANameOrPathTooLongForWindowsIsRefusedWithItsReason) {
    QTemporaryDir dir;
    const QString reason = qt_error_string(ERROR_FILENAME_EXCED_RANGE);
    const QString fits = dir.filePath(QStringLiteral("ReadMe.txt"));
    EXPECT_TRUE(platform::checkPathFits(fits).ok());
    // The name's 249 units would fit into 255 by themselves, but the 7 of ".XXXXXX" bring the new
    // file's name to 256, one too many.
    const QString longName = dir.filePath(QString(249, QChar(u'名')));
    const platform::Result<> name = platform::checkPathFits(longName);
    ASSERT_FALSE(name.ok());
    EXPECT_EQ(name.message(), QDir::toNativeSeparators(longName) + QStringLiteral(": ") + reason);
    QString deep = dir.path();
    while (deep.size() < MAX_PATH - 20) {
        deep += QStringLiteral("/folder");
    }
    const QString longPath = deep + QStringLiteral("/ReadMe.txt");
    EXPECT_FALSE(platform::checkPathFits(longPath).ok());
}

TEST(WindowsDrives, DriveLettersAreListedAndAFoldersDriveIsItsLetter) {
    const platform::SystemDrives drives;
    const std::vector<platform::Drive> list = drives.drives();
    ASSERT_FALSE(list.empty());
    bool c = false;
    for (const platform::Drive& drive : list) {
        // A root is a letter, a colon and a forward slash, as in "C:/". The label check takes its
        // first two characters, and the driveOf check below compares all three.
        EXPECT_EQ(drive.root.size(), 3) << drive.root.toStdString();
        EXPECT_TRUE(drive.root.endsWith(QStringLiteral(":/"))) << drive.root.toStdString();
        EXPECT_TRUE(drive.label.startsWith(drive.root.left(2))) << drive.label.toStdString();
        c = c || drive.root == QStringLiteral("C:/");
    }
    EXPECT_TRUE(c) << "the system drive";
    QTemporaryDir dir;
    // Both sides are put in upper case, because a path may spell its drive letter either way.
    EXPECT_EQ(drives.driveOf(dir.path()).toUpper(), dir.path().left(3).toUpper());
    EXPECT_TRUE(drives.ready(QStringLiteral("C:/")).ok());
}

TEST(WindowsDrives, ADriveLetterThatIsNotThereIsNotReadyWithWindowsReason) {
    // Bit 0 of the mask stands for A, so D is tested with 1 << 3 and Z with 1 << 25. The search
    // goes down from Z and stops at the first clear bit. With D to Z all in use, letter stays 0
    // and the assertion ends the test.
    const DWORD used = GetLogicalDrives();
    char letter = 0;
    for (char l = 'Z'; l >= 'D'; --l) {
        if (!(used & (1u << (l - 'A')))) {
            letter = l;
            break;
        }
    }
    ASSERT_NE(letter, 0) << "a free drive letter";
    const platform::Result<> ready =
        platform::SystemDrives().ready(QStringLiteral("%1:/").arg(QLatin1Char(letter)));
    ASSERT_FALSE(ready.ok());
    EXPECT_FALSE(ready.message().isEmpty());
}

// The answers are in the registry, under the program's key, and a test's own key is gone with it.
TEST(WindowsRegistryStore, AnswersAreValuesOfTheProgramsKeyInTheRegistry) {
    // Declared outside the block because the name is needed once temp is gone: the last check
    // looks for the key after temp's destructor has run.
    QString key;
    {
        testsupport::TempSettings temp;
        // place() has one character in front of the hive's name. Dropping it makes the key start
        // with HKEY_CURRENT_USER, which the prefix cuts below rely on.
        key = temp.place().mid(1);
        ASSERT_TRUE(key.startsWith(QStringLiteral("HKEY_CURRENT_USER\\Software\\Vantoki-tests\\")));
        {
            // This store lives in a block of its own, so that it is gone before the registry is
            // read directly and a second store is opened. What those find cannot come from this
            // object's memory.
            platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
            EXPECT_EQ(store.fileName(), temp.place() + QStringLiteral("\\Vantoki\\Quillet"));
            testsupport::saveNow(store, QStringLiteral("TD(0)"), QString::fromUtf8("配布ソフト"));
            testsupport::saveNow(store, QStringLiteral("TD(15)_2"), QString::fromUtf8("一行目\r\n二行目"));
        }
        // The registry functions take the hive as a handle and the path below it as text, so the
        // hive's name is cut off: HKEY_CURRENT_USER\Software\... becomes Software\...
        const std::wstring sub =
            key.mid(QStringLiteral("HKEY_CURRENT_USER\\").size()).toStdWString() + L"\\Vantoki\\Quillet";
        wchar_t value[64] = {};
        DWORD size = sizeof value;
        // The size goes in as bytes, 128 for 64 wide characters, not as a count of characters.
        // RRF_RT_REG_SZ makes the call fail for a value of another type, so success also proves
        // that the text was stored as REG_SZ.
        ASSERT_EQ(
            RegGetValueW(HKEY_CURRENT_USER, sub.c_str(), L"TD(0)", RRF_RT_REG_SZ, nullptr, value, &size),
            ERROR_SUCCESS);
        EXPECT_EQ(QString::fromWCharArray(value), QString::fromUtf8("配布ソフト"));
        platform::QSettingsStore again(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        EXPECT_EQ(again.get(QStringLiteral("TD(15)_2")), QString::fromUtf8("一行目\r\n二行目"));
    }
    HKEY gone = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER,
                            key.mid(QStringLiteral("HKEY_CURRENT_USER\\").size()).toStdWString().c_str(), 0,
                            KEY_READ, &gone),
              ERROR_SUCCESS);
    // The handle is set only if the key still exists. The expectation above has failed by then,
    // and the handle still has to be closed.
    if (gone) {
        RegCloseKey(gone);
    }
}

// Values that a user, a .reg file or an older program put into the store's key, as the registry
// holds them, and the text each one is for the program.
TEST(WindowsRegistryStore, ValuesPutThereByOthersAreReadAsTheTextTheyHold) {
    testsupport::TempSettings temp;
    const QString key = temp.place() + QStringLiteral("\\Vantoki\\Quillet");
    // The data is the value's raw bytes as the registry stores them, not text, so that a row can
    // leave out the terminating null or hold a number.
    struct Case {
        const char* name;
        unsigned long type;
        QByteArray data;
        QString text;
    };
    // The TD(20) row takes its expected text from this variable and would prove nothing about
    // expansion without it.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("SystemRoot"));
    const QString lines = QString::fromUtf8("雑誌への転載は事前にご連絡ください。\r\n（メールで結構です）");
    // A REG_MULTI_SZ value reads as its strings joined with CR LF, with the escape undone in each:
    // "@@one" and "@two" give "@one" and "@two". A REG_DWORD reads as decimal digits. In a
    // REG_EXPAND_SZ value a variable that is not set stays as written, percent signs included. The
    // four bytes of TD(9) are the UTF-16 units of A and B with no null after them.
    const std::vector<Case> cases = {
        {"TD(0)", REG_SZ, registryString(QString::fromUtf8("配布ソフト")), QString::fromUtf8("配布ソフト")},
        {"TD(17)", REG_MULTI_SZ, registryStrings(lines.split(QStringLiteral("\r\n"))), lines},
        {"TD(18)", REG_MULTI_SZ, registryStrings({QStringLiteral("@@one"), QStringLiteral("@two")}),
         QStringLiteral("@one\r\n@two")},
        {"TD(14)", REG_DWORD, registryNumber(1000), QStringLiteral("1000")},
        {"TD(15)_1", REG_DWORD, registryNumber(100010), QStringLiteral("100010")},
        {"TD(5)", REG_SZ, registryString(QString()), QString()},
        {"TD(8)", REG_SZ, QByteArray(), QString()},                       // no data, not even the terminator
        {"TD(9)", REG_SZ, QByteArray("A\0B\0", 4), QStringLiteral("AB")}, // nor here
        {"TD(20)", REG_EXPAND_SZ, registryString(QString::fromUtf8("%SystemRoot%ごと削除")),
         qEnvironmentVariable("SystemRoot") + QString::fromUtf8("ごと削除")},
        {"TD(21)", REG_EXPAND_SZ, registryString(QStringLiteral("%VANTOKI_NOT_SET%")),
         QStringLiteral("%VANTOKI_NOT_SET%")},
        {"TD(25)", REG_SZ, registryString(QStringLiteral("line\nby LF\rand CR")),
         QStringLiteral("line\nby LF\rand CR")},
        // QSettings' escape of a leading "@", as this program writes "@Quillet"; the forms that
        // QSettings writes for values that are no text, which mean their text here.
        {"TD(1)", REG_SZ, registryString(QStringLiteral("@@Quillet")), QStringLiteral("@Quillet")},
        {"TD(2)", REG_SZ, registryString(QStringLiteral("@mark")), QStringLiteral("@mark")},
        {"TD(3)", REG_SZ, registryString(QStringLiteral("@Invalid()")), QStringLiteral("@Invalid()")},
        {"TD(4)", REG_SZ, registryString(QStringLiteral("@ByteArray(VBRUN300.DLL)")),
         QStringLiteral("@ByteArray(VBRUN300.DLL)")},
        {"TD(6)", REG_SZ, registryString(QStringLiteral("@String(Win)")), QStringLiteral("@String(Win)")},
        {"TD(7)", REG_SZ, registryString(QStringLiteral("@Variant(\\0\\0\\0\\x7f)")),
         QStringLiteral("@Variant(\\0\\0\\0\\x7f)")},
    };
    // The values are all in place before the store is opened, as they would be if another program
    // had left them.
    for (const Case& c : cases) {
        testsupport::putRegistryValue(key, QString(), QString::fromLatin1(c.name), c.type, c.data);
    }
    platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    for (const Case& c : cases) {
        EXPECT_TRUE(store.contains(QString::fromLatin1(c.name))) << c.name;
        EXPECT_EQ(store.get(QString::fromLatin1(c.name)), c.text) << c.name;
    }
    // No row writes TD(10). The rows with empty text, such as TD(5), must be reported as present,
    // so contains() has to tell an empty value from a missing one.
    EXPECT_FALSE(store.contains(QStringLiteral("TD(10)")));
}

// The registry finds a name whatever its case, and keeps the case it was first written in: so
// does the store, for values, groups (a title) and their removal.
TEST(WindowsRegistryStore, NamesInAnotherCaseAreTheSameValuesAndKeepTheirCase) {
    testsupport::TempSettings temp;
    const QString key = temp.place() + QStringLiteral("\\Vantoki\\Quillet");
    // The name differs from the TD(0) used by the store only in case, so the save further down has
    // to land in this value.
    testsupport::putRegistryValue(key, QString(), QStringLiteral("td(0)"), REG_SZ,
                                  registryString(QStringLiteral("old")));
    testsupport::putRegistryValue(key, QString(), QStringLiteral("version"), REG_SZ,
                                  registryString(QStringLiteral("1.0")));
    // The backslash makes titles the parent key of %41. The percent sign is part of the name,
    // which childGroups() must return as it stands and not decoded.
    testsupport::putRegistryValue(key, QStringLiteral("titles\\%41"), QStringLiteral("Td(0)"), REG_SZ,
                                  registryString(QString::fromUtf8("題名A")));
    {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        EXPECT_TRUE(store.contains(QStringLiteral("TD(0)")));
        EXPECT_EQ(store.get(QStringLiteral("TD(0)")), QStringLiteral("old"));
        EXPECT_EQ(store.get(QStringLiteral("Version")), QStringLiteral("1.0"));
        EXPECT_EQ(store.childGroups(QStringLiteral("Titles")), QStringList{QStringLiteral("%41")});
        // Only the number of keys is checked, which leaves open the case in which the store
        // reports the name.
        EXPECT_EQ(store.childKeys(QStringLiteral("Titles/%41")).size(), 1);
        EXPECT_EQ(store.get(QStringLiteral("Titles/%41/TD(0)")), QString::fromUtf8("題名A"));
        testsupport::saveNow(store, QStringLiteral("TD(0)"), QStringLiteral("new"));
        EXPECT_EQ(store.get(QStringLiteral("TD(0)")), QStringLiteral("new")) << "what was just saved";
        // The group is named in another case than the key has. The removal is followed by sync(),
        // so that the registry read after the block shows it.
        store.remove(QStringLiteral("Titles/%41"));
        ASSERT_TRUE(store.sync().ok());
        EXPECT_TRUE(store.childGroups(QStringLiteral("Titles")).isEmpty());
    }
    const std::map<QString, testsupport::RegistryValue> after = registryValues(key);
    // Three values went in; the title's own went with its group, which leaves td(0) and version.
    EXPECT_EQ(after.size(), 2u);
    // The map compares its keys with regard to case, so finding td(0) proves that the first
    // spelling was kept; had the save changed it to TD(0), at() would throw.
    EXPECT_EQ(after.at(QStringLiteral("td(0)")),
              (testsupport::RegistryValue{REG_SZ, registryString(QStringLiteral("new"))}))
        << "one value, in the case it had";
    EXPECT_EQ(after.count(QStringLiteral("version")), 1u);
    // A store opened afresh has to read the saved text from the registry.
    platform::QSettingsStore again(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
    EXPECT_EQ(again.get(QStringLiteral("TD(0)")), QStringLiteral("new"));
}

// A save writes what changed and nothing else: a value set to the text it already holds keeps its
// type and its bytes, and values this program does not know stay.
TEST(WindowsRegistryStore, ASaveWritesOnlyWhatChangedAndLeavesEveryOtherValueAsItStood) {
    testsupport::TempSettings temp;
    const QString key = temp.place() + QStringLiteral("\\Vantoki\\Quillet");
    // Stored in lower case and as two strings, while the program sets TD(25) as one text. The
    // store must find the value under the other spelling and must not turn it into a REG_SZ.
    testsupport::putRegistryValue(
        key, QString(), QStringLiteral("td(25)"), REG_MULTI_SZ,
        registryStrings({QString::fromUtf8("東京都千代田区"), QStringLiteral("1-2-3")}));
    testsupport::putRegistryValue(key, QString(), QStringLiteral("TD(14)"), REG_DWORD, registryNumber(1000));
    // The store reads this as the expanded folder, so writing that text back would replace the
    // reference to %TEMP% by one fixed path.
    testsupport::putRegistryValue(key, QString(), QStringLiteral("TD(20)"), REG_EXPAND_SZ,
                                  registryString(QStringLiteral("%TEMP%")));
    // Written anew, this text would get a second "@", as "@new" does below; it must keep the
    // single one.
    testsupport::putRegistryValue(key, QString(), QStringLiteral("TD(3)"), REG_SZ,
                                  registryString(QStringLiteral("@Invalid()")));
    // The registry allows a slash in a value's name, whereas the store's own names use it between
    // group and value, as in Titles/%41/TD(0). The value has to stay under this exact name.
    testsupport::putRegistryValue(key, QString(), QStringLiteral("memo/1"), REG_SZ,
                                  registryString(QStringLiteral("a slash")));
    // The empty name addresses the key's default value.
    testsupport::putRegistryValue(key, QString(), QString(), REG_SZ,
                                  registryString(QStringLiteral("the key's own")));
    // A binary value in a subkey that no call on the store names here.
    testsupport::putRegistryValue(key, QStringLiteral("Other"), QStringLiteral("Flag"), REG_BINARY,
                                  QByteArray("\x01\x02", 2));
    testsupport::putRegistryValue(key, QString(), QStringLiteral("TD(0)"), REG_SZ,
                                  registryString(QStringLiteral("old")));
    // Taken from the registry once all values are in and before the store is opened. The one
    // intended change is entered into this copy later, so a difference in any other name, type or
    // byte fails the comparison.
    std::map<QString, testsupport::RegistryValue> expected = registryValues(key);
    {
        platform::QSettingsStore store(QStringLiteral("Vantoki"), QStringLiteral("Quillet"));
        for (const QString& name : {QStringLiteral("TD(25)"), QStringLiteral("TD(14)"),
                                    QStringLiteral("TD(20)"), QStringLiteral("TD(3)")}) {
            // Sets the value to the text just read, such as "1000" for the REG_DWORD. The store
            // has to see that the text is the same and leave the number alone.
            store.set(name, store.get(name));
        }
        // One real change goes along with the four that change nothing, so that sync() has
        // something to write while the others must stay untouched.
        store.set(QStringLiteral("TD(0)"), QStringLiteral("@new"));
        ASSERT_TRUE(store.sync().ok());
        EXPECT_EQ(store.get(QStringLiteral("TD(25)")), QString::fromUtf8("東京都千代田区\r\n1-2-3"));
        // The program gets back the text it set, with one "@", although the registry holds two.
        EXPECT_EQ(store.get(QStringLiteral("TD(0)")), QStringLiteral("@new"));
    }
    expected[QStringLiteral("TD(0)")] = {REG_SZ,
                                         registryString(QStringLiteral("@@new"))}; // QSettings' escape
    // Compares names, types and bytes of all values at once, so a value added or lost by the save
    // shows as well.
    EXPECT_EQ(registryValues(key), expected);
}

} // namespace
