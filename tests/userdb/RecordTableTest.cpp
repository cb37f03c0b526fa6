#include "records/RecordTable.h"

#include <gtest/gtest.h>

using namespace userdb;

namespace {

TEST(RecordTable, ADeleteMovesTheLaterRowsDownAndEmptiesTheLastOne) {
    RecordTable table;
    for (const char* id : {"a", "b", "c", "d"}) {
        Record r;
        r[Field::UserId] = QString::fromLatin1(id);
        r[Field::Flags] = clearedFlagString();
        table.appendRecord(r);
    }
    table.setField(4, Field::UserId, u"past the end"); // a row shown before it is counted
    table.removeRecord(1);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.field(0, Field::UserId), QStringLiteral("a"));
    EXPECT_EQ(table.field(1, Field::UserId), QStringLiteral("c"));
    EXPECT_EQ(table.field(2, Field::UserId), QStringLiteral("d"));
    for (int row : {3, 4}) {
        for (int f = 0; f < kFieldCount; ++f) {
            EXPECT_TRUE(table.field(row, f).isEmpty()) << row << " " << f;
        }
    }
}

// An empty database is one empty record: the window shows it, a save writes it, and a record that
// arrives (a CSV file read) takes its place only while nothing is typed into it and no flag set.
TEST(RecordTable, AnEmptyDatabaseIsOneEmptyRecord) {
    RecordTable table;
    EXPECT_FALSE(isOneEmptyRecord(table)) << "no record yet";
    table.ensureOneRecord();
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_TRUE(isOneEmptyRecord(table));
    table.ensureOneRecord();
    EXPECT_EQ(table.recordCount(), 1) << "a table with records keeps its count";

    table.setField(0, Field::Flags, clearedFlagString());
    EXPECT_TRUE(isOneEmptyRecord(table)) << "flags all 0 are no flag set";
    table.setField(0, Field::Barcode, u" ");
    EXPECT_FALSE(isOneEmptyRecord(table)) << "a blank typed is typed";
    table.setField(0, Field::Barcode, u"");
    QString flags = clearedFlagString();
    flags[53] = u'1';
    table.setField(0, Field::Flags, flags);
    EXPECT_FALSE(isOneEmptyRecord(table)) << "the last flag set";

    table.setField(0, Field::Flags, clearedFlagString());
    table.setRecordCount(2);
    EXPECT_FALSE(isOneEmptyRecord(table)) << "two empty records are two records";
    table.removeRecord(1);
    table.removeRecord(0);
    EXPECT_EQ(table.recordCount(), 0);
    table.ensureOneRecord();
    EXPECT_TRUE(isOneEmptyRecord(table)) << "the only record deleted";
}

} // namespace
