/*
 * Checks the reader and writer of the user database's data file: lines of twelve quoted items for
 * a record, caption lines that start with F, and an end line, in code page 932. The reading tests
 * build a file's bytes, write them into a temporary folder and compare the table and captions that
 * come back; the writing tests go the other way and compare bytes. Between the two, round trips
 * check that a saved file reads back and saves again unchanged. Helpers at the top build both
 * sides of these comparisons.
 */
#include "records/DataFile.h"

#include "ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FileSizeLimit.h"
#include "ReadFile.h"
#include "ReadOnlyFolder.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

using namespace userdb;
using testsupport::readFile;
using testsupport::sjis;
using testsupport::u;

namespace {

// A record line as the writer makes it.
QByteArray recordLine(const std::array<const char*, kFieldCount>& fields) {
    QByteArray line;
    for (int f = 0; f < kFieldCount; ++f) {
        // The space after each opening quote belongs to the format: the reader drops an item's
        // first character, and the space keeps a user ID of Fxyz, written as " Fxyz", from looking
        // like the caption line "Fxyz". An empty field becomes " ".
        line += (f ? ",\" " : "\" ") + sjis(fields[std::size_t(f)]) + "\"";
    }
    return line + "\r\n";
}

// Numbers the captions from 0, so a count of 2 gives "F見出し0" and "F見出し1", each on its own line. F
// takes the place of the space that opens a record's item.
QByteArray captionLines(int count, const char* prefix = "見出し") {
    QByteArray lines;
    for (int k = 0; k < count; ++k) {
        lines += "\"F" + sjis(prefix) + QByteArray::number(k) + "\"\r\n";
    }
    return lines;
}

// Has no space after the quote, which is what tells it from a record whose user ID is EndData.
const QByteArray kEnd = "\"EndData\"\r\n";
const QByteArray kFlags60 = "\" 101010101010101010101010101010101010101010101010101010xyzxyz\"";

// Opening for writing empties an existing file, so tests can reuse one path for case after case.
// The file is closed when f goes out of scope, so its bytes are there for the read that follows. A
// failed ASSERT leaves this helper but not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker text stands in no test file, so an entry that still holds it after a read was not set
// by the reader.
FlagCaptions keptCaptions() {
    FlagCaptions captions;
    captions.fill(QStringLiteral("kept"));
    return captions;
}

// One input file and what reading it must give. The records are expected in file order, and
// captions describes the whole array, including the entries that the file does not reach.
struct ReadCase {
    const char* name;
    QByteArray file;
    std::vector<Record> records;
    int captionsRead;
    FlagCaptions captions; // expected, starting from keptCaptions()
};

// Fills the fields from the first on and leaves the rest empty. Flags shorter than 54 characters
// are replaced by the cleared string, as the reader does, so rec({"a"}) is a user ID, ten empty
// fields and 54 flags that are off.
Record rec(std::initializer_list<const char*> fields) {
    Record r;
    int f = 0;
    for (const char* value : fields) {
        r[std::size_t(f++)] = u(value);
    }
    if (r[Field::Flags].size() < kFlagCount) {
        r[Field::Flags] = clearedFlagString();
    }
    return r;
}

// Caption lines fill the array from entry 0 on, so a count of 3 replaces entries 0 to 2 and leaves
// the marker in the other 51.
FlagCaptions captionsFromFile(int count, const char* prefix = "見出し") {
    FlagCaptions captions = keptCaptions();
    for (int k = 0; k < count; ++k) {
        captions[std::size_t(k)] = u(prefix) + QString::number(k);
    }
    return captions;
}

// Each case pairs raw bytes with the expected result. The item rules show best in the last ones:
// xabc and "Xdef" read as abc and def, because the first character goes whether the item is quoted
// or not, and two commas in a row make an empty item. Items are counted to twelve across line
// ends, so one record can be spread over several lines.
std::vector<ReadCase> readCases() {
    const char* e = "";
    return {
        {"all fields empty",
         recordLine({e, e, e, e, e, e, e, e, e, e, e, e}) + captionLines(54) + kEnd,
         {rec({})},
         54,
         captionsFromFile(54)},
        {"outer spaces and commas kept",
         recordLine(
             {"  id ", "ﾔﾏﾀﾞ ﾀﾛｳ", "山田, 太郎", e, "〒100-0001", " 東京都,千代田区 ", e, e, e, e, e, e}) +
             kEnd,
         {rec({"  id ", "ﾔﾏﾀﾞ ﾀﾛｳ", "山田, 太郎", e, "〒100-0001", " 東京都,千代田区 "})},
         0,
         keptCaptions()},
        {"user IDs that look like a caption or the end",
         recordLine({"Fxyz", e, e, e, e, e, e, e, e, e, e, e}) +
             recordLine({"EndData", e, e, e, e, e, e, e, e, e, e, e}) +
             recordLine({"F", e, e, e, e, e, e, e, e, e, e, e}) + kEnd,
         {rec({"Fxyz"}), rec({"EndData"}), rec({"F"})},
         0,
         keptCaptions()},
        {"53 flags are cleared, 60 are kept",
         recordLine(
             {"a", e, e, e, e, e, e, e, e, e, e, "11111111111111111111111111111111111111111111111111111"}) +
             QByteArray("\" b\",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",") + kFlags60 +
             "\r\n" + kEnd,
         {rec({"a"}), rec({"b", e, e, e, e, e, e, e, e, e, e,
                           "101010101010101010101010101010101010101010101010101010xyzxyz"})},
         0,
         keptCaptions()},
        {"fewer than 54 captions", captionLines(3) + kEnd, {}, 3, captionsFromFile(3)},
        {"captions only", captionLines(54) + kEnd, {}, 54, captionsFromFile(54)},
        {"text after the end line",
         recordLine({"a", e, e, e, e, e, e, e, e, e, e, e}) + kEnd + "\"F見\"\r\n\"unclosed" +
             QByteArray("\xff\xff", 2),
         {rec({"a"})},
         0,
         keptCaptions()},
        {"captions before, between and after records",
         captionLines(1) + recordLine({"a", e, e, e, e, e, e, e, e, e, e, e}) + "\"Fone\"\r\n" +
             recordLine({"b", e, e, e, e, e, e, e, e, e, e, e}) + "\"F\"\r\n" + kEnd,
         {rec({"a"}), rec({"b"})},
         3,
         [] {
             // Captions are numbered by their own order, whatever records stand between them: the
             // third caption line sets entry 2. That line is "F" alone, so it replaces the marker
             // with an empty caption, while entries 3 to 53 keep it.
             FlagCaptions c = keptCaptions();
             c[0] = u("見出し0");
             c[1] = u("one");
             c[2] = QString();
             return c;
         }()},
        {"line ends act as commas, blanks before items skipped, LF or CR alone end lines",
         "  \" a\",\" b\"\n\" c\",   \" d\"\r\" e\",\" f\",\" g\"\r\n\" h\",\" i\",\" j\",\" k\",\" \"\n  "
         "\"EndData\"",
         {rec({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"})},
         0,
         keptCaptions()},
        {"unquoted items run to the comma, the first character always goes",
         "xabc,\"Xdef\",,\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"\r\nEndData\r\n",
         {rec({"abc", "def"})},
         0,
         keptCaptions()},
        {"a file of 0 bytes is an empty database", QByteArray(), {}, 0, keptCaptions()},
    };
}

TEST(DataFileRead, ReadsWhatTheFileHolds) {
    QTemporaryDir dir;
    // Bytes that are not code page 932 after the end line are never read, but they make the reader
    // take the file's items from its bytes instead of its decoded text: both must agree.
    for (const bool strayBytesAfterTheEnd : {false, true}) {
        for (const ReadCase& c : readCases()) {
            // With a byte added the empty file would no longer be empty: it would be a file
            // without an end line, which the reader refuses.
            if (strayBytesAfterTheEnd && c.file.isEmpty()) {
                continue;
            }
            SCOPED_TRACE(testing::Message()
                         << c.name << (strayBytesAfterTheEnd ? ", stray bytes after the end" : ""));
            const QString path = dir.filePath(DataFile::fileName());
            writeFile(path, strayBytesAfterTheEnd ? c.file + "\xff" : c.file);
            RecordTable table;
            FlagCaptions captions = keptCaptions();
            const auto result = DataFile::read(path, table, captions);
            ASSERT_TRUE(result.ok()) << result.message().toStdString();
            EXPECT_TRUE(result->found);
            EXPECT_EQ(result->captionsRead, c.captionsRead);
            // Must be an ASSERT: the loop below indexes c.records by the table's rows, and a
            // surplus row would run past its end.
            ASSERT_EQ(table.recordCount(), int(c.records.size()));
            for (int row = 0; row < table.recordCount(); ++row) {
                for (int f = 0; f < kFieldCount; ++f) {
                    EXPECT_EQ(table.field(row, f), c.records[std::size_t(row)][std::size_t(f)])
                        << "row " << row << " field " << f;
                }
            }
            EXPECT_EQ(captions, c.captions);
        }
    }
}

TEST(DataFileRead, EditingARecordReadFromTheFileChangesThatRecordOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    writeFile(path, recordLine({"U1", "ﾀﾛｳ", "山田", "", "", "", "", "", "", "", "",
                                "101010101010101010101010101010101010101010101010101010"}) +
                        recordLine({"U2", "ﾊﾅｺ", "佐藤", "", "", "", "", "", "", "", "",
                                    "010101010101010101010101010101010101010101010101010101"}) +
                        kEnd);
    RecordTable table;
    FlagCaptions captions;
    ASSERT_TRUE(DataFile::read(path, table, captions).ok());
    table.setField(0, Field::Name, u("山田　太郎"));
    table.setField(1, Field::UserId, QString());
    EXPECT_EQ(table.field(0, Field::UserId), u("U1"));
    EXPECT_EQ(table.field(0, Field::Reading), u("ﾀﾛｳ"));
    EXPECT_EQ(table.field(0, Field::Name), u("山田　太郎"));
    EXPECT_EQ(table.field(0, Field::Flags), u("101010101010101010101010101010101010101010101010101010"));
    EXPECT_EQ(table.field(1, Field::UserId), QString());
    EXPECT_EQ(table.field(1, Field::Name), u("佐藤"));
    EXPECT_EQ(table.field(1, Field::Flags), u("010101010101010101010101010101010101010101010101010101"));
    // The second record moves up to row 0. Its reading was not edited, so it must still be the
    // file's value after the move.
    table.removeRecord(0);
    EXPECT_EQ(table.field(0, Field::Reading), u("ﾊﾅｺ"));
}

// A missing file is not an error: the read succeeds with found false, where a file of 0 bytes
// gives found true. The captions passed in stay as they were.
TEST(DataFileRead, AMissingFileReadsNothing) {
    QTemporaryDir dir;
    RecordTable table;
    FlagCaptions captions = keptCaptions();
    const auto result = DataFile::read(dir.filePath(DataFile::fileName()), table, captions);
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result->found);
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(captions, keptCaptions());
}

TEST(DataFileRead, ADamagedFileIsReportedAtTheLineOfItsFaultAndChangesNothing) {
    const char* e = "";
    // An empty last field is written as ," " before the line end, and only there does a line end
    // follow it, so the replacement takes off the twelfth item and leaves eleven.
    const QByteArray eleven =
        recordLine({"a", e, e, e, e, e, e, e, e, e, e, e}).replace(",\" \"\r\n", "\r\n");
    QByteArray tooManyRecords;
    for (int i = 0; i <= kRecordCapacity; ++i) {
        tooManyRecords += "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"\r\n";
    }
    const struct {
        const char* name;
        QByteArray file;
        const char* what;
    } cases[] = {
        {"no end line", captionLines(54), "「EndData」の行より前でファイルが終わっています（55 行目）"},
        {"a record cut short", "\" a\",\" b\"\r\n", "「EndData」の行より前で"},
        {"a quoted item never closed", captionLines(2) + "\"Fopen\r\n" + kEnd.left(3),
         "「EndData」の行より前で"},
        {"only blank lines", "\r\n\r\n", "「EndData」の行より前で"},
        {"not code page 932", captionLines(2) + "\"F\xff\"\r\n" + kEnd,
         "3 行目にシフトJISでないバイトがあります"},
        {"a lead byte cut off", captionLines(1) + "\"F\x82\"\r\n" + kEnd,
         "2 行目にシフトJISでないバイトがあります"},
        {"a control byte ICU maps elsewhere is fine, a bad one in a record is not",
         captionLines(1) +
             "\" \x1a\",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \x82\xa0\xa0\xfd\",\" "
             "\"\r\n" +
             kEnd,
         "2 行目にシフトJISでないバイトがあります"},
        {"55 captions", captionLines(55) + kEnd, "55 行目: フラグ見出しの行が54行を超えています"},
        {"32768 records", tooManyRecords + kEnd, "32768 行目: レコードが32767件を超えています"},
        // Where the reader stops, it names the line that holds the fault.
        {"a bad byte after a line break inside a value",
         captionLines(1) +
             "\" two\r\nlines \xff\",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"\r\n" +
             kEnd,
         "3 行目にシフトJISでないバイトがあります"},
        {"a bad byte in the last field of a record spread over lines",
         "\" a\",\" b\"\r\n\" c\",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\r\n\r\n\" \x85\x40\"\r\n" +
             kEnd,
         "4 行目にシフトJISでないバイトがあります"},
        {"a bad byte in an unquoted item", captionLines(2) + "F\x80\r\n" + kEnd,
         "3 行目にシフトJISでないバイトがあります"},
        {"the last record one item short", recordLine({"x", e, e, e, e, e, e, e, e, e, e, e}) + eleven + kEnd,
         "2 行目: レコードの項目が11個しかありません（12個必要です）。"},
        {"the only record two items short",
         captionLines(2) + QByteArray("\" a\",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"\r\n") +
             kEnd,
         "3 行目: レコードの項目が10個しかありません"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.file);
        RecordTable table;
        FlagCaptions captions = keptCaptions();
        const auto result = DataFile::read(path, table, captions);
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.message().contains(QDir::toNativeSeparators(path)))
            << result.message().toStdString();
        EXPECT_TRUE(result.message().contains(u(c.what))) << result.message().toStdString();
        // A read is all or nothing. The file with 55 captions has 54 good ones before the fault,
        // and still neither the table nor the captions may change.
        EXPECT_EQ(table.recordCount(), 0);
        EXPECT_EQ(captions, keptCaptions());
        EXPECT_EQ(readFile(path), c.file);
    }
}

// Five records for the writing tests, with things the format could trip over: commas and outer
// spaces, a wholly empty record, a user ID of EndData, control characters, and flags of 60
// characters. The refused values further down name rows by number, so the order matters.
RecordTable sampleTable() {
    RecordTable table;
    table.appendRecord(rec({"U001", "ﾔﾏﾀﾞ ﾀﾛｳ", "山田　太郎", "03-1234-5678", "100-0001",
                            "東京都千代田区千代田１－１", " 皇居前, 2F ", "taro@example.jp", "よろしく～", "",
                            "1000001-1-1", "100000000000000000000000000000000000000000000000000001"}));
    table.appendRecord(rec({}));
    table.appendRecord(rec({"EndData", "", "", "", "", "", "", "", "", "", "", "011"}));
    // Control characters that code page 932 (as ICU has it) keeps under other byte values.
    table.appendRecord(rec({"c\x7f", "\x1a", "\x1c\t", "", "", "", "", "", "", "", "", ""}));
    table.appendRecord(rec({"Fxyz", "", "①②", "", "", "", "", "", "", "", "",
                            "101010101010101010101010101010101010101010101010101010xyzxyz"}));
    return table;
}

FlagCaptions sampleCaptions() {
    FlagCaptions captions;
    captions[0] = u("入金済み");
    captions[1] = u(" 送付済み ");
    captions[53] = u("最後, の見出し");
    return captions;
}

// Spells the expected file out in bytes, without sjis() or recordLine(), so that a mistake shared
// by the writer and those helpers cannot hide.
TEST(DataFileWrite, WritesTheFormatByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    RecordTable table;
    table.appendRecord(rec({"U1", "ﾀﾛｳ", "山田", "", "", "", "", "", "", "", "", "1"}));
    FlagCaptions captions;
    captions[0] = u("入金");
    captions[2] = u("a,b");
    const auto result = DataFile::write(path, table, captions);
    ASSERT_TRUE(result.ok()) << result.message().toStdString();

    // The flags were given as "1", which rec() turns into the cleared string; hence 54 zeros. The
    // empty caption 1 still gets its line, "F", because captions are known by position alone.
    QByteArray expected = "\" U1\",\" \xc0\xdb\xb3\",\" \x8e\x52\x93\x63\",\" \",\" \",\" \",\" \",\" \",\" "
                          "\",\" \",\" \",\" " +
                          QByteArray(54, '0') + "\"\r\n\"F\x93\xfc\x8b\xe0\"\r\n\"F\"\r\n\"Fa,b\"\r\n";
    for (int k = 3; k < kFlagCount; ++k) {
        expected += "\"F\"\r\n";
    }
    expected += "\"EndData\"\r\n";
    EXPECT_EQ(readFile(path), expected);
}

TEST(DataFileWrite, WhatIsWrittenReadsBackTheSame) {
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    const RecordTable table = sampleTable();
    ASSERT_TRUE(DataFile::write(path, table, sampleCaptions()).ok());
    RecordTable back;
    FlagCaptions captions = keptCaptions();
    const auto result = DataFile::read(path, back, captions);
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
    EXPECT_EQ(result->captionsRead, kFlagCount);
    EXPECT_EQ(captions, sampleCaptions());
    ASSERT_EQ(back.recordCount(), table.recordCount());
    for (int row = 0; row < table.recordCount(); ++row) {
        for (int f = 0; f < kFieldCount; ++f) {
            EXPECT_EQ(back.field(row, f), table.field(row, f)) << "row " << row << " field " << f;
        }
    }
    // And the same bytes again: nothing drifts between saves.
    const QByteArray first = readFile(path);
    ASSERT_TRUE(DataFile::write(path, back, captions).ok());
    EXPECT_EQ(readFile(path), first);
}

// A quote inside a value would end the item early, and a character without a code in code page 932
// cannot be written at all. The save must name the place and the character, and leave the file
// that was there.
TEST(DataFileWrite, RefusesAValueTheFormatCannotCarryAndWritesNothing) {
    const struct {
        const char* name;
        // Counts from 0, while the message counts from 1: row 1 is reported as 2 件目, and flag 4
        // below as 5 番.
        int row;
        int field; // -1: caption `flag`
        int flag;
        const char* value;
        const char* where;
        const char* character;
    } cases[] = {
        {"quote in a name", 1, fieldIndex(Field::Name), 0, "山田\"太郎", "2 件目の「名前」",
         "「\"」(U+0022)"},
        {"quote in a flag caption", 0, -1, 4, "\"済\"", "フラグ見出し 5 番", "「\"」(U+0022)"},
        {"no code page 932 for é", 2, fieldIndex(Field::Address1), 0, "Café通り", "3 件目の「住所１」",
         "「é」(U+00E9)"},
        {"no code page 932 for an emoji in the last caption", 0, -1, 53, "ok\U0001F600", "フラグ見出し 54 番",
         "「\U0001F600」(U+1F600)"},
        {"no code page 932 in the last record's flags", 4, fieldIndex(Field::Flags), 0, "1€",
         "5 件目の「フラグ」", "「€」(U+20AC)"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, "old contents");
        RecordTable table = sampleTable();
        FlagCaptions captions = sampleCaptions();
        if (c.field < 0) {
            captions[std::size_t(c.flag)] = u(c.value);
        } else {
            table.setField(c.row, c.field, u(c.value));
        }
        const auto result = DataFile::write(path, table, captions);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.message().contains(u(c.where) + QStringLiteral("に ") + u(c.character)))
            << result.message().toStdString();
        EXPECT_EQ(readFile(path), QByteArray("old contents"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{DataFile::fileName()});
    }
}

TEST(DataFileWrite, AFailingSaveKeepsThePreviousFileAndGivesTheSystemsReason) {
    testsupport::ReadOnlyFolder dir;
    dir.addFile(DataFile::fileName(), "old contents");
    if (!dir.lock()) {
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    const QString path = dir.filePath(DataFile::fileName());
    const auto result = DataFile::write(path, sampleTable(), sampleCaptions());
    dir.unlock();
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.message().contains(QDir::toNativeSeparators(path))) << result.message().toStdString();
    // The message's parts are separated by carriage returns: part 0 says what failed, part 1 gives
    // the reason and part 2 says that the old file stands.
    const QString reason = result.message().section(QLatin1Char('\r'), 1, 1);
    EXPECT_FALSE(reason.isEmpty()) << result.message().toStdString();
    EXPECT_EQ(readFile(path), QByteArray("old contents"));
}

// A full disk, made with a file size limit on the saving process: nothing fits, the first page
// fits (a file small enough for a write buffer), or a megabyte of a large file fits.
TEST(DataFileWrite, ASaveToAFullDiskKeepsThePreviousFileByteForByteAndNamesTheReason) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    struct Row {
        int records;
        qint64 limit;
    };
    const auto table = [](int records, const char* name) {
        RecordTable t;
        for (int i = 0; i < records; ++i) {
            Record record;
            record[Field::UserId] = QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0'));
            record[Field::Name] = u(name) + QString::number(i);
            record[Field::Address1] = u("東京都千代田区千代田1-1 ビル名 %1 号室").arg(i);
            record[Field::Flags] = QString(kFlagCount, QLatin1Char('1'));
            t.appendRecord(std::move(record));
        }
        return t;
    };
    // A record takes at least 149 bytes here, so 31 of them need over 4,600 and 10,001 need over
    // 1,490,000, beyond the limits of 4,096 and 1,048,576. Smaller tables would fit, and the save
    // would succeed.
    for (const Row& row : {Row{30, 0}, Row{30, 4096}, Row{10000, 1 << 20}}) {
        SCOPED_TRACE(testing::Message() << row.records << " records, limit " << row.limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(DataFile::fileName());
        ASSERT_TRUE(DataFile::write(path, table(row.records, "旧"), sampleCaptions()).ok());
        const QByteArray before = readFile(path);
        const RecordTable changed = table(row.records + 1, "新");
        // The limit holds for the child process only, so what happened there comes back as text in
        // the report, and this process can go on reading and checking files.
        const testsupport::ChildOutcome outcome = testsupport::runWithFileSizeLimit(row.limit, [&] {
            // Composing comes first and apart, so that a value refused by the format is reported
            // as refused and not taken for a failed write.
            const auto bytes = DataFile::compose(changed, sampleCaptions());
            if (!bytes) {
                return testsupport::joinReport({u("failed"), u("refused"), bytes.message()});
            }
            const auto result = DataFile::write(path, *bytes);
            return testsupport::joinReport(
                {u(result.ok() ? "ok" : "failed"), u("tried"), result.ok() ? QString() : result.message()});
        });
        ASSERT_TRUE(outcome.exitedNormally);
        // The reason must be the system's text for EFBIG, the error a write gets beyond the size
        // limit, placed as the middle part of the message.
        EXPECT_EQ(testsupport::splitReport(outcome.report),
                  (QStringList{"failed", "tried",
                               u("データファイル「%1」に保存できませんでした。\r%2\r"
                                 "データファイルは前に保存したときのままです。")
                                   .arg(QDir::toNativeSeparators(path),
                                        QString::fromLocal8Bit(std::generic_category().message(EFBIG)))}));
        EXPECT_EQ(readFile(path), before);
        // Hidden files are listed too, so a half-written temporary file left behind would be
        // found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{DataFile::fileName()});
    }
}

// What Windows' code page 932 holds differently from other tables, through the file and back.
TEST(DataFileWrite, WritesAndReadsCodePage932AsWindowsDoes) {
    // typed goes into the table, bytes is what the file must hold, and readBack is what comes out
    // again. They can differ: U+301C is written as 81 60, and those bytes read as U+FF5E, so that
    // the two wave dashes become one.
    const struct {
        const char* typed;
        QByteArray bytes;
        const char* readBack;
    } cases[] = {
        {"〜", "\x81\x60", "～"},
        {"‖", "\x81\x61", "∥"},
        {"−", "\x81\x7c", "－"},
        {"¢", "\x81\x91", "￠"},
        {"£", "\x81\x92", "￡"},
        {"¬", "\x81\xca", "￢"},
        {"—", "\x81\x5c", "―"},
        {"～", "\x81\x60", "～"},
        {"\\~", "\\~", "\\~"},
        {"\x1a\x1c\x7f", "\x1a\x1c\x7f", "\x1a\x1c\x7f"},
        {"ⅰ纊", "\xfa\x40\xfa\x5c", "ⅰ纊"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RecordTable table;
        table.appendRecord(rec({"id", c.typed}));
        FlagCaptions captions;
        captions[0] = u(c.typed);
        ASSERT_TRUE(DataFile::write(path, table, captions).ok());
        const QByteArray file = readFile(path);
        EXPECT_TRUE(file.startsWith("\" id\",\" " + c.bytes + "\",\" \""))
            << file.left(40).toHex(' ').toStdString();
        EXPECT_TRUE(file.contains("\r\n\"F" + c.bytes + "\"\r\n"));
        RecordTable back;
        FlagCaptions backCaptions;
        ASSERT_TRUE(DataFile::read(path, back, backCaptions).ok());
        EXPECT_EQ(back.field(0, Field::Reading), u(c.readBack));
        EXPECT_EQ(backCaptions[0], u(c.readBack));
    }
    // JIS X 0201 has these two at 5C and 7E, but here those bytes are the backslash and the tilde,
    // as a case above shows. Written there they would read back as other characters, so the save
    // refuses them.
    for (const char* refused : {"¥", "‾"}) {
        SCOPED_TRACE(refused);
        writeFile(path, "old contents");
        RecordTable table;
        table.appendRecord(rec({"id", refused}));
        const auto result = DataFile::write(path, table, {});
        ASSERT_FALSE(result.ok());
        const char32_t code = u(refused).toUcs4().front();
        EXPECT_TRUE(result.message().contains(QStringLiteral("1 件目の「フリガナ」に ") +
                                              platform::ShiftJis::describe(code)))
            << result.message().toStdString();
        EXPECT_EQ(readFile(path), QByteArray("old contents"));
    }
}

// A file Windows wrote, with the NEC-selected forms of IBM's kanji (ED 40 is 纊, which Windows
// itself writes as FA 5C), and a value holding a line break: saved unedited it stays byte for
// byte; after an edit only the edited record is written anew.
TEST(DataFileWrite, RowsNotEditedAreSavedAsTheyWereRead) {
    const char* e = "";
    QByteArray file;
    file += "\" U1\",\" \xed\x40\",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" " +
            QByteArray(54, '0') + "\"\r\n";
    const QByteArray second =
        "\" U2\",\" two\r\nlines\",\" \xed\x40\",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" " +
        QByteArray(54, '1') + "\"\r\n";
    file += second;
    file +=
        recordLine({"U3", "ﾀﾛｳ", "\xe7\xba\x8a", e, e, e, e, e, e, e, e, "1"}); // 纊 as FA 5C, flags cleared
    file += captionLines(54) + kEnd;
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    const QString copy = dir.filePath(QStringLiteral("copy.DBF"));
    writeFile(path, file);

    RecordTable table;
    FlagCaptions captions;
    ASSERT_TRUE(DataFile::read(path, table, captions).ok());
    // ED 40 reads as 纊, the same character that FA 5C gives, so the text alone no longer tells
    // which bytes the file had.
    EXPECT_EQ(table.field(0, Field::Reading), u("纊"));
    EXPECT_EQ(table.field(1, Field::Reading), u("two\r\nlines"));
    EXPECT_EQ(table.field(2, Field::Flags), clearedFlagString());
    // Stored back as they are, as a move of the scroll bar does: nothing changes.
    for (int f = 0; f < kFieldCount; ++f) {
        // A field set to the text it already holds must not count as an edit; otherwise the ED 40
        // of this row would be saved as FA 5C.
        table.setField(0, f, table.field(0, f));
    }
    ASSERT_TRUE(DataFile::write(copy, table, captions).ok());
    // Only the third record differs: its single flag was cleared on reading, so it is saved with
    // 54 zeros.
    QByteArray expected = file;
    expected.replace(recordLine({"U3", "ﾀﾛｳ", "\xe7\xba\x8a", e, e, e, e, e, e, e, e, "1"}),
                     recordLine({"U3", "ﾀﾛｳ", "\xe7\xba\x8a", e, e, e, e, e, e, e, e,
                                 "000000000000000000000000000000000000000000000000000000"}));
    EXPECT_EQ(readFile(copy), expected);

    // A file already in the written form comes back byte for byte.
    writeFile(path, expected);
    RecordTable again;
    ASSERT_TRUE(DataFile::read(path, again, captions).ok());
    ASSERT_TRUE(DataFile::write(copy, again, captions).ok());
    EXPECT_EQ(readFile(copy), expected);

    // Editing one field has the whole record written anew, so the ED 40 in another field of it
    // becomes FA 5C. The line break inside the value stays, and the first record keeps its ED 40.
    again.setField(1, Field::Other, u("編集"));
    ASSERT_TRUE(DataFile::write(copy, again, captions).ok());
    QByteArray edited = expected;
    edited.replace(second, "\" U2\",\" two\r\nlines\",\" \xfa\x5c\",\" \",\" \",\" \",\" \",\" \",\" \",\" " +
                               sjis("編集") + "\",\" \",\" " + QByteArray(54, '1') + "\"\r\n");
    EXPECT_EQ(readFile(copy), edited);
}

} // namespace

namespace {

// What the file holds against what is in memory: the same after a save and after a read, other
// after an edit, a caption changed, a value the file cannot hold or another program's save.
TEST(DataFileSaved, OnlyWhatASaveWouldWriteIsSaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::fileName());
    RecordTable empty;
    // An empty database is shown as one empty record; this table must count as saved where there
    // is no file and where the file has 0 bytes.
    empty.ensureOneRecord();
    EXPECT_TRUE(DataFile::isSaved(path, empty, {})) << "no file: an empty database";
    writeFile(path, "");
    EXPECT_TRUE(DataFile::isSaved(path, empty, {}));
    EXPECT_FALSE(DataFile::isSaved(path, empty, sampleCaptions()));

    ASSERT_TRUE(DataFile::write(path, sampleTable(), sampleCaptions()).ok());
    EXPECT_TRUE(DataFile::isSaved(path, sampleTable(), sampleCaptions()));
    RecordTable read;
    FlagCaptions captions;
    ASSERT_TRUE(DataFile::read(path, read, captions).ok());
    EXPECT_TRUE(DataFile::isSaved(path, read, captions));

    RecordTable edited = sampleTable();
    edited.setField(1, Field::Name, u("新しい名前"));
    EXPECT_FALSE(DataFile::isSaved(path, edited, sampleCaptions()));
    FlagCaptions renamed = sampleCaptions();
    renamed[5] = u("送付");
    EXPECT_FALSE(DataFile::isSaved(path, sampleTable(), renamed));
    // A quote cannot be written, so this text cannot be in the file, and the answer is no rather
    // than an error.
    RecordTable unwritable = sampleTable();
    unwritable.setField(0, Field::Other, u("\"引用\""));
    EXPECT_FALSE(DataFile::isSaved(path, unwritable, sampleCaptions()));
    EXPECT_FALSE(DataFile::isSaved(path, empty, {}));

    ASSERT_TRUE(DataFile::write(path, empty, sampleCaptions()).ok());
    // Having no records, this table leaves a file of captions and the end line. The one empty
    // record in memory must still count as saved against it.
    RecordTable captionsOnly;
    ASSERT_TRUE(DataFile::write(path, captionsOnly, sampleCaptions()).ok());
    EXPECT_TRUE(DataFile::isSaved(path, empty, sampleCaptions())) << "captions only: one empty record";
}

} // namespace
