#include "records/CsvExport.h"
#include "records/CsvImport.h"
#include "records/CsvMerge.h"
#include "records/CsvRows.h"

#include "FileSizeLimit.h"
#include "MemoryLimit.h"
#include "TestText.h"

#include "ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace userdb;
using testsupport::sjis;
using testsupport::u;

namespace {

QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(ROSTERA_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

Record record(std::array<const char*, kScreenFieldCount> fields, const char* flagsSet = "") {
    Record r;
    for (int f = 0; f < kScreenFieldCount; ++f) {
        r[std::size_t(f)] = u(fields[std::size_t(f)]);
    }
    r[Field::Flags] = clearedFlagString();
    for (const char* k = flagsSet; *k; ++k) {
        r[Field::Flags][*k - 'a'] = u'1'; // 'a' is flag 0
    }
    return r;
}

RecordTable tableOf(const std::vector<Record>& records) {
    RecordTable table;
    for (const Record& r : records) {
        table.appendRecord(r);
    }
    return table;
}

// Header and the empty remainder of a row, as the export writes them for a database with captions
// for flags 0 and 1 only.
QString headerLine() {
    QString line = u("ﾕｰｻﾞｰID,フリガナ,名前,電話番号,郵便番号,住所１,住所２,Ｅメール,一言,その他,ﾊﾞｰｺｰﾄﾞ,"
                     "送付済み,入金済み");
    for (int k = 2; k < kFlagCount; ++k) {
        line += QStringLiteral(",フラグ%1").arg(k + 1);
    }
    return line + u("\r\n");
}

FlagCaptions twoCaptions() {
    FlagCaptions captions;
    captions[0] = u("送付済み");
    captions[1] = u("入金済み");
    return captions;
}

QString flagCells(const char* set) {
    QString cells;
    for (int k = 0; k < kFlagCount; ++k) {
        cells += u(",") + (std::strchr(set, 'a' + k) && k < 26 ? u("1") : u("0"));
    }
    return cells;
}

TEST(CsvFormatTest, HeaderAndColumnNames) {
    const QStringList header = csvHeader(twoCaptions());
    ASSERT_EQ(header.size(), kCsvColumnCount);
    EXPECT_EQ(header[0], u("ﾕｰｻﾞｰID"));
    EXPECT_EQ(header[10], u("ﾊﾞｰｺｰﾄﾞ"));
    EXPECT_EQ(header[11], u("送付済み"));
    EXPECT_EQ(header[13], u("フラグ3"));
    EXPECT_EQ(header[64], u("フラグ54"));
    const std::pair<int, const char*> columns[] = {{0, "A"},   {25, "Z"},  {26, "AA"},
                                                   {51, "AZ"}, {52, "BA"}, {64, "BM"}};
    for (const auto& [index, name] : columns) {
        EXPECT_EQ(spreadsheetColumn(index), u(name)) << index;
    }
}

TEST(CsvExportTest, Utf8WithBomQuotingOnlyWhereNeeded) {
    const RecordTable table = tableOf({
        record({"U1", "ﾔﾏﾀﾞ", "山田, 花子", "", "100-0001", "say \"hi\"", " 先頭の空白", "", "", "", ""},
               "ab"),
        record({"U2", "", "", "", "", "", "", "", "", "", ""}, "c"),
    });
    const auto bytes = exportCsv(table, twoCaptions(), CsvEncoding::Utf8WithBom);
    ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
    const QString expected = headerLine() +
                             u("U1,ﾔﾏﾀﾞ,\"山田, 花子\",,100-0001,\"say \"\"hi\"\"\",\" 先頭の空白\",,,,") +
                             flagCells("ab") + u("\r\n") + u("U2,,,,,,,,,,") + flagCells("c") + u("\r\n");
    EXPECT_EQ(bytes.value(), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
}

TEST(CsvExportTest, ShiftJisBytes) {
    const RecordTable table = tableOf({record({"U1", "", "波～ダッシュ", "", "", "", "", "", "", "", ""})});
    const auto bytes = exportCsv(table, twoCaptions(), CsvEncoding::ShiftJis);
    ASSERT_TRUE(bytes.ok());
    EXPECT_TRUE(bytes.value().startsWith(sjis(u("ﾕｰｻﾞｰID,フリガナ"))));
    EXPECT_TRUE(bytes.value().contains(QByteArray("U1,,\x94\x67\x81\x60", 8))); // 波 and ～ as code page 932
    EXPECT_FALSE(bytes.value().startsWith("\xEF\xBB\xBF"));
}

TEST(CsvExportTest, ShiftJisRefusesWhatItCannotHoldNamingEveryPlace) {
    FlagCaptions captions = twoCaptions();
    captions[5] = u("✓済");
    const RecordTable table = tableOf({
        record({"U1", "", "𠮷田", "", "", "", "", "", "", "", ""}),
        record({"U2", "", "", "", "", "", "", "", "", "", ""}),
        record({"U3", "", "", "", "", "", "", "", "😀", "", ""}),
    });
    const auto bytes = exportCsv(table, captions, CsvEncoding::ShiftJis);
    ASSERT_FALSE(bytes.ok());
    const QString message = bytes.message();
    EXPECT_TRUE(message.contains(u("フラグ見出し 6 番: 「✓」(U+2713)"))) << message.toStdString();
    EXPECT_TRUE(message.contains(u("1 件目の「名前」: 「𠮷」(U+20BB7)"))) << message.toStdString();
    EXPECT_TRUE(message.contains(u("3 件目の「一言」: 「😀」(U+1F600)"))) << message.toStdString();
    EXPECT_FALSE(message.contains(u("2 件目")));
    // The same table goes out in UTF-8.
    EXPECT_TRUE(exportCsv(table, captions, CsvEncoding::Utf8WithBom).ok());
}

TEST(CsvRowsTest, QuotedLineBreaksCommasAndQuotes) {
    const auto rows = CsvRows::parse("a,\"b\r\nc\",\"d\"\"e\"\r\n\r\n, x ,\r\nlast");
    ASSERT_TRUE(rows.ok()) << rows.message().toStdString();
    ASSERT_EQ(rows->rowCount(), 3); // the empty line is no row
    EXPECT_EQ(rows->cellCount(0), 3);
    EXPECT_EQ(rows->cell(0, 1), "b\r\nc");
    EXPECT_EQ(rows->cell(0, 2), "d\"e");
    EXPECT_EQ(rows->cellCount(1), 3);
    EXPECT_EQ(rows->cell(1, 1), " x "); // spaces belong to the value
    EXPECT_EQ(rows->cell(1, 2), "");
    EXPECT_EQ(rows->cell(2, 0), "last");
    EXPECT_EQ(rows->cell(2, 5), ""); // past the row's end
}

TEST(CsvRowsTest, MisplacedQuotesNameTheRow) {
    const std::pair<const char*, const char*> cases[] = {
        {"a,b\r\nc,d\"e\r\n", "2 行目"},          // a quote inside an unquoted cell
        {"a,b\r\nc,d\r\n\"e\"f,g\r\n", "3 行目"}, // text after the closing quote
        {"a,b\r\n\"c,d\r\ne,f\r\n", "2 行目"},    // a quote never closed
    };
    for (const auto& [bytes, row] : cases) {
        SCOPED_TRACE(bytes);
        const auto rows = CsvRows::parse(bytes);
        ASSERT_FALSE(rows.ok());
        EXPECT_TRUE(rows.message().startsWith(u(row))) << rows.message().toStdString();
    }
}

class CsvImportTest : public ::testing::Test {
protected:
    static QString field(const CsvImport& imported, std::size_t row, Field f) {
        return imported.records.at(row)[f];
    }
    static void expectTheSheet(const QByteArray& bytes, CsvEncoding encoding);
};

TEST_F(CsvImportTest, RoundTripInBothEncodingsBringsTheCaptionsIntoAnEmptyDatabase) {
    FlagCaptions captions = twoCaptions();
    captions[53] = u("最後");
    const std::vector<Record> records = {
        record({"U1", "ﾔﾏﾀﾞ ﾊﾅｺ", "山田　花子", "03-1234-5678", "100-0001", "東京都千代田区千代田１－１",
                "\"", "", "", "", "1000001-1-1"},
               "az"),
        record({"U2", "", "鈴木, 一郎", "", "", " 空白 ", "", "", "～", "ｶﾀｶﾅ", ""}, "b"),
        record({"", "", "", "", "", "", "", "", "", "", ""}, "c"), // empty fields, one flag
    };
    for (const CsvEncoding encoding : {CsvEncoding::Utf8WithBom, CsvEncoding::ShiftJis}) {
        SCOPED_TRACE(int(encoding));
        std::vector<Record> saveable = records;
        saveable[0][6] = u("「引用」"); // a quote cannot reach the data file; the export would carry it
        const auto bytes = exportCsv(tableOf(saveable), captions, encoding);
        ASSERT_TRUE(bytes.ok());
        const auto imported = importCsv(bytes.value(), FlagCaptions{}, kRecordCapacity);
        ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
        EXPECT_EQ(imported->encoding, encoding);
        EXPECT_EQ(imported->records, saveable);
        ASSERT_TRUE(imported->captions.has_value());
        EXPECT_EQ(*imported->captions, captions); // "フラグ3" and so on come back empty
        EXPECT_TRUE(imported->ignoredColumns.isEmpty());
        // Into the database it came from: the captions match and stay.
        const auto again = importCsv(bytes.value(), captions, kRecordCapacity);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again->records, saveable);
        EXPECT_FALSE(again->captions.has_value());
    }
}

// The same sheet as a spreadsheet program saves it as "CSV UTF-8" (a byte order mark) and as its
// plain "CSV" on Japanese Windows (code page 932, no mark): CR LF between rows, LF inside a cell,
// quotes only around cells that need them.
TEST_F(CsvImportTest, SpreadsheetFile) {
    for (const auto& [file, encoding] : {std::pair{"spreadsheet.csv", CsvEncoding::Utf8WithBom},
                                         std::pair{"spreadsheet-sjis.csv", CsvEncoding::ShiftJis}}) {
        SCOPED_TRACE(file);
        expectTheSheet(fixture(file), encoding);
    }
}

void CsvImportTest::expectTheSheet(const QByteArray& bytes, CsvEncoding encoding) {
    FlagCaptions captions;
    captions[4] = u("送付済み");
    const auto imported = importCsv(bytes, captions, kRecordCapacity);
    ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
    EXPECT_EQ(imported->encoding, encoding);
    ASSERT_EQ(imported->records.size(), 3u); // the empty row passed over
    EXPECT_EQ(imported->emptyRowsSkipped, 1);
    EXPECT_EQ(field(*imported, 0, Field::UserId), u("S-0001")); // the mark is not part of the first caption
    EXPECT_EQ(field(*imported, 0, Field::Reading), u("ﾔﾏﾀﾞ ﾊﾅｺ")); // columns by caption, not by place
    EXPECT_EQ(field(*imported, 0, Field::Name), u("山田　花子"));
    EXPECT_EQ(field(*imported, 1, Field::Name), u("鈴木, 一郎"));
    EXPECT_EQ(field(*imported, 2, Field::Address2), u(" ｺｰﾎﾟ緑ヶ丘"));
    EXPECT_EQ(field(*imported, 0, Field::Barcode), QString()); // the file has no ﾊﾞｰｺｰﾄﾞ column
    EXPECT_EQ(imported->records[0][Field::Flags], u("000010") + QString(48, u'0'));
    EXPECT_EQ(imported->records[1][Field::Flags], clearedFlagString());
    EXPECT_EQ(imported->records[2][Field::Flags], clearedFlagString()); // an empty flag cell is clear
    EXPECT_EQ(imported->ignoredColumns, (QStringList{u("K 列「会員種別」"), u("L 列「備考」")}));
    EXPECT_FALSE(imported->captions.has_value()); // not the export's layout
}

TEST_F(CsvImportTest, EncodingIsDetected) {
    const QString text = u("名前,住所１\r\n山田,東京都\r\n");
    const std::pair<QByteArray, CsvEncoding> cases[] = {
        {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), CsvEncoding::Utf8WithBom},
        {text.toUtf8(), CsvEncoding::Utf8WithBom},
        {sjis(text), CsvEncoding::ShiftJis},
    };
    for (const auto& [bytes, encoding] : cases) {
        const auto imported = importCsv(bytes, FlagCaptions{}, kRecordCapacity);
        ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
        EXPECT_EQ(imported->encoding, encoding);
        ASSERT_EQ(imported->records.size(), 1u);
        EXPECT_EQ(field(*imported, 0, Field::Name), u("山田"));
        EXPECT_EQ(field(*imported, 0, Field::Address1), u("東京都"));
    }
}

TEST_F(CsvImportTest, CaptionsMatchAsTheSearchComparesAndInTurn) {
    FlagCaptions captions;
    captions[2] = u("済");
    captions[7] = u("済");
    // Full-width "ユーザーID" for the half-width caption; the second "済" column is flag 7.
    const QByteArray bytes = u("ユーザーＩＤ, 名前 ,済,済,フラグ1,フラグ3\r\nu1,山田,0,1,1,1\r\n").toUtf8();
    const auto imported = importCsv(bytes, captions, kRecordCapacity);
    ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
    EXPECT_EQ(field(*imported, 0, Field::UserId), u("u1"));
    EXPECT_EQ(field(*imported, 0, Field::Name), u("山田"));
    QString flags = clearedFlagString();
    flags[7] = u'1';
    flags[0] = u'1'; // "フラグ1": flag 0 has no caption
    EXPECT_EQ(imported->records[0][Field::Flags], flags);
    // "フラグ3" names flag 2 only while it has no caption of its own.
    EXPECT_EQ(imported->ignoredColumns, QStringList{u("F 列「フラグ3」")});
}

TEST_F(CsvImportTest, RefusalsNameEveryPlace) {
    const QByteArray bytes = u("ﾕｰｻﾞｰID,名前,住所１,フラグ1\r\n"
                               "u1,\"山田 \"\"花子\"\"\",東京都,1\r\n"
                               "u2,\"二行の\r\n名前\",大阪府,はい\r\n"
                               "u3,𠮷田,福岡県,0,余り\r\n"
                               "u4,正しい,行,0\r\n")
                                 .toUtf8();
    const auto imported = importCsv(bytes, FlagCaptions{}, kRecordCapacity);
    ASSERT_FALSE(imported.ok());
    const QStringList lines = imported.message().split(u'\r');
    ASSERT_EQ(lines.size(), 6) << imported.message().toStdString();
    EXPECT_EQ(lines[1], u("2 行目 B 列「名前」: 「\"」はデータファイルに書けません"));
    EXPECT_EQ(lines[2], u("3 行目 B 列「名前」: 改行はデータファイルに書けません（値は一行です）"));
    EXPECT_EQ(lines[3], u("3 行目 D 列「フラグ1」: フラグは 0 か 1 です（「はい」）"));
    EXPECT_EQ(lines[4], u("4 行目 B 列「名前」: 「𠮷」(U+20BB7) はデータファイル（シフトJIS）に書けません"));
    EXPECT_EQ(lines[5], u("4 行目 E 列: 見出しのない列に値があります"));
}

TEST_F(CsvImportTest, BytesThatAreNoTextAreNamed) {
    const QByteArray bytes = sjis(u("名前,住所１\r\n山田,東京都\r\n")) + "\x82\x20,ok\r\n";
    const auto imported = importCsv(bytes, FlagCaptions{}, kRecordCapacity);
    ASSERT_FALSE(imported.ok());
    EXPECT_TRUE(
        imported.message().contains(u("3 行目 A 列「名前」: UTF-8 でもシフトJIS でもないバイトがあります")))
        << imported.message().toStdString();
}

TEST_F(CsvImportTest, AFileWithoutAHeaderIsRefused) {
    for (const char* bytes : {"", "1001,ﾔﾏﾀﾞ,山田\r\n1002,ｽｽﾞｷ,鈴木\r\n", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(bytes);
        const auto imported = importCsv(QByteArray(bytes), FlagCaptions{}, kRecordCapacity);
        ASSERT_FALSE(imported.ok());
    }
    const auto imported = importCsv(u("1001,ﾔﾏﾀﾞ,山田\r\n").toUtf8(), FlagCaptions{}, kRecordCapacity);
    EXPECT_TRUE(imported.message().startsWith(u("1 行目に項目の見出しがありません。")));
}

TEST_F(CsvImportTest, MoreRecordsThanRoomAreRefused) {
    const QByteArray bytes = u("名前\r\na\r\nb\r\nc\r\n").toUtf8();
    EXPECT_TRUE(importCsv(bytes, FlagCaptions{}, 3).ok());
    const auto imported = importCsv(bytes, FlagCaptions{}, 2);
    ASSERT_FALSE(imported.ok());
    EXPECT_TRUE(imported.message().contains(u("32767 件を超えます"))) << imported.message().toStdString();
}

// Values a spreadsheet program would take for formulas go out after an apostrophe, which makes
// the cell text, and come back as they were; so do values that begin with an apostrophe.
TEST_F(CsvImportTest, FormulaLikeValuesAreWrittenAsTextAndReadBackAsTheyWere) {
    FlagCaptions captions = twoCaptions();
    captions[2] = u("=合計");
    const std::vector<Record> records = {
        record({"=A1", "+81 3", "-5", "@home", "=1+2", "", "", "", "", "", ""}),
        record({"'quoted", "'=x", "''", "'", "a=b", "'-", "''+", " =A1", "", "", ""}, "c"),
    };
    const std::pair<int, const char*> exported[] =
        {
            {0, "'=A1"},     {1, "'+81 3"}, {2, "'-5"},       {3, "'@home"}, {4, "'=1+2"},
            {65, "'quoted"}, {66, "''=x"},  {67, "'''"},      {68, "'"},     {69, "a=b"},
            {70, "''-"},     {71, "'''+"},  {72, "\" =A1\""}, // begins with a space: no formula, quoted as
                                                              // before
        };
    for (const CsvEncoding encoding : {CsvEncoding::Utf8WithBom, CsvEncoding::ShiftJis}) {
        SCOPED_TRACE(int(encoding));
        const auto bytes = exportCsv(tableOf(records), captions, encoding);
        ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
        QString text = QString::fromUtf8(bytes.value().mid(3));
        if (encoding == CsvEncoding::ShiftJis) {
            EXPECT_TRUE(platform::ShiftJis::decode(bytes.value(), text));
        }
        const QStringList lines = text.split(u("\r\n"));
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines[0].contains(u(",入金済み,'=合計,フラグ4,"))) << lines[0].toStdString();
        const QStringList cells = (lines[1] + u(",") + lines[2]).split(u',');
        for (const auto& [cell, expected] : exported) {
            EXPECT_EQ(cells.value(cell), u(expected)) << cell;
        }
        const auto imported = importCsv(bytes.value(), FlagCaptions{}, kRecordCapacity);
        ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
        EXPECT_EQ(imported->records, records);
        ASSERT_TRUE(imported->captions.has_value());
        EXPECT_EQ(*imported->captions, captions);
    }
}

// As LibreOffice writes a sheet whose caption cell is empty above a column of values: the values
// would be lost, so the file is refused, every place named.
TEST_F(CsvImportTest, AValueUnderAnEmptyCaptionRefusesTheFile) {
    QByteArray bytes = u("名前,,住所１\r\n").toUtf8();
    for (int row = 0; row < 25; ++row) {
        bytes += u("山田,値,東京都\r\n").toUtf8();
    }
    const auto imported = importCsv(bytes, FlagCaptions{}, kRecordCapacity);
    ASSERT_FALSE(imported.ok());
    const QStringList lines = imported.message().split(u'\r');
    ASSERT_EQ(lines.size(), 1 + 20 + 1) << imported.message().toStdString();
    EXPECT_EQ(lines[1], u("2 行目 B 列: 見出しのない列に値があります"));
    EXPECT_EQ(lines[20], u("21 行目 B 列: 見出しのない列に値があります"));
    EXPECT_EQ(lines[21], u("ほか 5 か所"));
    // An empty caption above empty cells loses nothing.
    EXPECT_TRUE(
        importCsv(u("名前,,住所１\r\n山田,,東京都\r\n").toUtf8(), FlagCaptions{}, kRecordCapacity).ok());
}

// A byte order mark says UTF-8: bytes that are not are named where they stand, not taken for a
// character that the data file cannot hold.
TEST_F(CsvImportTest, AFileMarkedAsUtf8WithOtherBytesIsRefusedAtTheirPlace) {
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + u("名前,住所１\r\n山田,東京").toUtf8() + "\xFF" +
                             u("都\r\n").toUtf8() + sjis(u("鈴木")) + ",\r\n";
    const auto imported = importCsv(bytes, FlagCaptions{}, kRecordCapacity);
    ASSERT_FALSE(imported.ok());
    const QStringList lines = imported.message().split(u'\r');
    ASSERT_EQ(lines.size(), 3) << imported.message().toStdString();
    EXPECT_EQ(
        lines[1],
        u("2 行目 B 列「住所１」: UTF-8 でないバイトがあります（ファイルは UTF-8 の印で始まっています）"));
    EXPECT_EQ(
        lines[2],
        u("3 行目 A 列「名前」: UTF-8 でないバイトがあります（ファイルは UTF-8 の印で始まっています）"));
    EXPECT_FALSE(imported.message().contains(u("U+FFFD")));
}

// 50 MB of commas, as one row or as rows below a header, and a header of millions of unknown
// captions: the import keeps what it reads into records, not every cell it passes, so it runs in a
// process that may take only 150 MB more, from the bytes and from the file read in pieces.
TEST_F(CsvImportTest, FiftyMegabytesOfCommasNeedNoMoreMemoryThanTheRecordsKept) {
    if (!testsupport::memoryCanBeLimited()) {
        GTEST_SKIP() << "AddressSanitizer reserves the address space a limit would count";
    }
    constexpr qsizetype kSize = 50 * 1024 * 1024;
    const QByteArray row = QByteArray(998, ',') + "\r\n";
    const int commaRows = int(kSize / row.size());
    const QByteArray rows = u("ﾕｰｻﾞｰID,名前\r\n").toUtf8() + row.repeated(commaRows);
    const QByteArray unknown =
        "\xEF\xBB\xBF" + QByteArray("a,b,").repeated(kSize / 16) + u("名前\r\nx\r\n").toUtf8();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.csv"));
    const QString shown = QDir::toNativeSeparators(path);
    struct Case {
        QByteArray bytes;
        QString fromBytes; // the result of importCsv()
        QString summary;   // the start of the merge's summary
    };
    const Case cases[] = {
        {QByteArray(kSize, ','), u("1 行目に項目の見出しがありません。"),
         u("CSVファイル「%1」を読み込めません。\r1 行目に項目の見出しがありません。").arg(shown)},
        {rows, u("0 records"),
         u("「%1」には読み込むレコードがありません。\r空の行 %2 行は飛ばしました。")
             .arg(shown)
             .arg(commaRows)},
        {unknown, u("1 records"),
         u("1 件のレコードを追加しました。\r次の列は項目にもフラグにも当たらないため、読み込んでいません:\r"
           "A 列「a」、B 列「b」、C 列「a」")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        const auto outcome = testsupport::runWithMemoryLimit(150 * 1024 * 1024, [&] {
            const auto fromBytes = importCsv(c.bytes, FlagCaptions{}, kRecordCapacity);
            RecordTable table;
            table.setRecordCount(1);
            FlagCaptions captions;
            return testsupport::joinReport({fromBytes
                                                ? QStringLiteral("%1 records").arg(fromBytes->records.size())
                                                : fromBytes.message(),
                                            mergeCsvFile(path, table, captions).summary});
        });
        ASSERT_TRUE(outcome.exitedNormally) << "out of memory";
        const QStringList report = testsupport::splitReport(outcome.report);
        ASSERT_EQ(report.size(), 2);
        EXPECT_TRUE(report[0].startsWith(c.fromBytes)) << report[0].toStdString();
        EXPECT_TRUE(report[1].startsWith(c.summary)) << report[1].toStdString();
    }
}

} // namespace
