// The test database helper itself: what every other suite relies on.
#include <gtest/gtest.h>

#include "tests/support/FbServerInstance.h"
#include "tests/support/FbTestDatabase.h"

namespace velmora::test {
namespace {

TEST(FbTestDatabase, IsFreshWithTheSchemaAndTheDesignedShape) {
    VELMORA_NEED_FB(DefaultFbMode());
    FbTestDatabase first;
    FbTestDatabase second;
    // Both databases are alive at once, so a row added to the first would show up in the second if
    // they shared a file.
    EXPECT_NE(first.Database(), second.Database());
    first.AddHead("H1", "x");
    EXPECT_TRUE(second.Query("select * from VELMORA_M").empty());
    EXPECT_EQ(first.Query("select count(*) from RDB$INDICES where RDB$INDEX_NAME = ? and "
                          "RDB$RELATION_NAME = ?",
                          {"VELMORA_S_HEAD_NO", "VELMORA_S"}),
              (Rows{{"1"}}));
    EXPECT_EQ(first.Query("select MON$PAGE_SIZE, MON$SQL_DIALECT from MON$DATABASE"),
              (Rows{{"8192", "3"}}));
    // The system column is blank-padded, and Query returns padding as it is, hence the trim.
    EXPECT_EQ(first.Query("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE"),
              (Rows{{"NONE"}}));
}

TEST(FbTestDatabase, ReturnsTextColumnsByteForByte) {
    VELMORA_NEED_FB(DefaultFbMode());
    FbTestDatabase db;
    // The semicolon inside the comment line would break the script if comments were not removed
    // before splitting.
    db.ExecuteScript(
        "create table T (C char(4), V varchar(4), N integer);\n"
        "-- a comment; with a semicolon\n"
        "insert into T values ('ab', ' b ', 7);");
    db.Execute("insert into T values (?, ?, ?)", {"\xa4\x40", std::nullopt, "-3"});
    // N sorts as a number, so the -3 row comes first although it was inserted last. The CHAR(4)
    // values come back padded to four bytes, while the VARCHAR keeps its own blanks and length.
    EXPECT_EQ(db.Query("select C, V, N from T order by N"),
              (Rows{{"\xa4\x40  ", std::nullopt, "-3"}, {"ab  ", " b ", "7"}}));
}

TEST(FbTestDatabase, ReportsTheDatabaseErrorAndAWrongParameterCount) {
    VELMORA_NEED_FB(DefaultFbMode());
    FbTestDatabase db;
    // Run compares the counts after preparing and before executing, so no row is inserted.
    EXPECT_THROW(db.Execute("insert into VELMORA_M (HEAD_NO) values (?)", {}), std::runtime_error);
    try {
        db.Query("select NO_SUCH_COLUMN from VELMORA_M");
        FAIL() << "a bad column was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("NO_SUCH_COLUMN"), std::string::npos)
            << error.what();
    }
}

// A server of the test's own goes down and comes back with its databases,
// and stays apart from the test bed's.
TEST(FbServerInstance, IsKilledAndStartedAgainWithItsDatabases) {
    VELMORA_NEED_FB_SERVER_INSTANCE();
    FbServerInstance server;
    EXPECT_NE(server.Address().port, SharedFbServer().port);
    FbTestDatabase db(server.Address());
    db.AddHead("H1", "x");
    server.Kill();
    EXPECT_THROW(db.Query("select * from VELMORA_M"), std::runtime_error);
    server.Start();
    EXPECT_EQ(db.Query("select HEAD_NO from VELMORA_M"), (Rows{{"H1"}}));
    server.Gfix(db, "-shut full -force 0");
    EXPECT_THROW(db.Query("select * from VELMORA_M"), std::runtime_error);
    server.Gfix(db, "-online");
    EXPECT_EQ(db.Query("select HEAD_NO from VELMORA_M"), (Rows{{"H1"}}));
}

}  // namespace
}  // namespace velmora::test
