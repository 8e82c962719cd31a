// Statements through the driver: parameters, rows affected, values of each
// type as text, column descriptions, cursors, and the primary key query.
#include <gtest/gtest.h>

#include "DriverFixture.h"

namespace velmora::test {
namespace {

using StatementTest = DriverTest;

TEST_F(StatementTest, ParametersRoundTripAsBytes) {
    auto db = Open();
    ASSERT_TRUE(db);
    // Big5 bytes and a NULL pass through untouched (character set NONE).
    const std::string big5 = "\xb4\xfa\xb8\xd5";
    // Starts at -1, which no count can be, so a count that was never written fails the check.
    int64_t rows = -1;
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID, NAME, CODE, PRICE) values (?, ?, ?, ?)",
                            {"2", big5, std::nullopt, "12.5"}, &rows)
                    .Ok());
    EXPECT_EQ(rows, 1);
    const auto found =
        db->Query("select NAME, CODE, PRICE from PEOPLE where ID = ?", {std::string("2")});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0], big5);
    EXPECT_EQ(found[0][1], std::nullopt);
    // PRICE has two decimal places, so the text comes back in the column's scale and not as it was
    // given.
    EXPECT_EQ(found[0][2], "12.50");
}

TEST_F(StatementTest, RowsAffectedCountsUpdatesAndDeletes) {
    auto db = Open();
    ASSERT_TRUE(db);
    for (const char* id : {"2", "3", "4"})
        ASSERT_TRUE(db->Execute("insert into PEOPLE (ID, NAME) values (?, 'x')", {id}).Ok());
    int64_t rows = -1;
    // The rows 2, 3 and 4 match; the row with ID 1 that the table starts with does not.
    ASSERT_TRUE(db->Execute("update PEOPLE set NAME = 'y' where ID > 1", {}, &rows).Ok());
    EXPECT_EQ(rows, 3);
    ASSERT_TRUE(db->Execute("delete from PEOPLE where ID = ?", {"3"}, &rows).Ok());
    EXPECT_EQ(rows, 1);
    // Matching nothing is a success with a count of 0. The variable still holds 1 from the delete
    // before, so the 0 must really be written.
    ASSERT_TRUE(db->Execute("delete from PEOPLE where ID = 99", {}, &rows).Ok());
    EXPECT_EQ(rows, 0);
}

TEST_F(StatementTest, ValuesOfEachTypeAsText) {
    auto db = Open();
    ASSERT_TRUE(db);
    // The values are literals in the SQL, so only the way from the database to text is tested, not
    // the binding of parameters.
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID, PRICE, BORN, SEEN) values"
                            " (-7, -0.05, '1858-11-17', '2024-02-29 13:45:06.5')")
                    .Ok());
    const auto rows = db->Query(
        "select ID, PRICE, BORN, SEEN, cast(1.5 as double precision), 1 = 1 from PEOPLE"
        " where ID = -7");
    ASSERT_EQ(rows.size(), 1u);
    // The edges are a fraction below zero, which must keep both its sign and its leading zero, and
    // 1858-11-17, day 0 of Firebird's date count. Timestamps carry four decimals, so 06.5 becomes
    // 06.5000, and a boolean reads "True".
    const Row expected = {"-7", "-0.05", "1858-11-17", "2024-02-29 13:45:06.5000", "1.5", "True"};
    EXPECT_EQ(rows[0], expected);
}

TEST_F(StatementTest, ColumnInfoDescribesTheSelect) {
    auto db = Open();
    ASSERT_TRUE(db);
    Statement statement(*db, "select ID, NAME as LABEL, CODE, PRICE, 1 + 1 from PEOPLE");
    ASSERT_TRUE(statement.Prepared().Ok());
    int32_t count = 0;
    ASSERT_EQ(db->Api().column_count(statement.Get(), &count), DBX_OK);
    // Must stop the test when it differs, because the count is the loop's bound over the five
    // expected entries.
    ASSERT_EQ(count, 5);
    struct Expected {
        const char* name;
        const char* table;
        int32_t type;
        int32_t size;
        int32_t nullable;
    };
    // An alias replaces the column's name but not its table. An expression has no table and takes
    // the name Firebird gives it, here ADD; the sum of two integers is 8 bytes wide in dialect 3.
    const Expected expected[] = {
        {"ID", "PEOPLE", DBX_TYPE_INTEGER, 4, 0},  {"LABEL", "PEOPLE", DBX_TYPE_STRING, 20, 1},
        {"CODE", "PEOPLE", DBX_TYPE_STRING, 5, 1}, {"PRICE", "PEOPLE", DBX_TYPE_NUMERIC, 4, 1},
        {"ADD", "", DBX_TYPE_INTEGER, 8, 0},
    };
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        dbx_column_info info{};
        ASSERT_EQ(db->Api().column_info(statement.Get(), i, &info), DBX_OK);
        EXPECT_STREQ(info.name, expected[i].name);
        EXPECT_STREQ(info.table, expected[i].table);
        EXPECT_EQ(info.type, expected[i].type);
        EXPECT_EQ(info.size, expected[i].size);
        EXPECT_EQ(info.nullable, expected[i].nullable);
    }
    dbx_column_info info{};
    // Columns count from 0, so 4 is the last one and 5 the first that is refused.
    EXPECT_EQ(db->Api().column_info(statement.Get(), 5, &info), DBX_ERR_INVALID_COLUMN);
}

TEST_F(StatementTest, ManyColumnsAreDescribedAgain) {
    auto db = Open();
    ASSERT_TRUE(db);
    std::string sql = "select ";
    // Column i holds the number i, so finding "39" in the last place shows that no column was lost
    // or shifted.
    for (int i = 0; i < 40; ++i) sql += (i ? ", " : "") + std::to_string(i);
    const auto rows = db->Query(sql + " from rdb$database");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 40u);
    EXPECT_EQ(rows[0][39], "39");
}

TEST_F(StatementTest, MisuseGivesItsStatus) {
    auto db = Open();
    ASSERT_TRUE(db);
    Statement statement(*db, "select NAME from PEOPLE where ID = ?");
    ASSERT_TRUE(statement.Prepared().Ok());
    const dbx_api& api = db->Api();
    int32_t has_row = 0;
    // Prepared but not yet executed, so there is no cursor to fetch from.
    EXPECT_EQ(api.fetch(statement.Get(), &has_row), DBX_ERR_NO_CURSOR);
    EXPECT_EQ(statement.Execute().status, DBX_ERR_PARAMETER_NOT_SET);
    // Parameters count from 0 and the statement has one, so index 1 is already out of range.
    EXPECT_EQ(api.param_set_text(statement.Get(), 1, "1", 1), DBX_ERR_INVALID_COLUMN);
    const std::string huge(40000, 'x');
    EXPECT_EQ(
        api.param_set_text(statement.Get(), 0, huge.data(), static_cast<int32_t>(huge.size())),
        DBX_ERR_VALUE_TOO_LONG);

    // The statement would be valid but for its length: trailing blanks count too. The status is
    // the driver's own, not DBX_ERR_DATABASE.
    EXPECT_EQ(db->Execute("select 1 from rdb$database" + std::string(70000, ' ')).status,
              DBX_ERR_VALUE_TOO_LONG);
    const Outcome bad = db->Execute("select NOPE from PEOPLE");
    EXPECT_EQ(bad.status, DBX_ERR_DATABASE);
    EXPECT_NE(bad.text.find("NOPE"), std::string::npos) << bad.text;
}

TEST_F(StatementTest, StatementsRunAgain) {
    auto db = Open();
    ASSERT_TRUE(db);
    // Prepared once, before the second row exists, and then run four times with new values.
    Statement select(*db, "select ID from PEOPLE where ID >= ? order by ID");
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID) values (2)").Ok());
    // The table holds the IDs 1 and 2, so starting from "1" gives row 1 first, "2" gives row 2,
    // and "3" gives none.
    for (const char* from : {"1", "2", "3"}) {
        SCOPED_TRACE(from);
        ASSERT_TRUE(select.Bind({from}).Ok());
        ASSERT_TRUE(select.Execute().Ok());
        // Read only the first row: running it again closes the cursor.
        const auto first = select.Next();
        EXPECT_EQ(first, std::string(from) == "3" ? std::nullopt : std::optional<Row>(Row{from}));
    }
    // A full read after the partial ones: both rows must come, with nothing left over from an
    // earlier run.
    ASSERT_TRUE(select.Bind({"1"}).Ok());
    ASSERT_TRUE(select.Execute().Ok());
    EXPECT_EQ(select.All().size(), 2u);
    int32_t has_row = 1;
    EXPECT_EQ(db->Api().fetch(select.Get(), &has_row), DBX_ERR_NO_CURSOR) << "closed at the end";
    // Closing a cursor that has already closed itself at the end of the rows is no error.
    EXPECT_EQ(db->Api().close_cursor(select.Get()), DBX_OK);
}

// Our tables hold no BLOBs: the driver describes them but does not read
// them, and says so instead of handing out the blob's id as text.
TEST_F(StatementTest, BlobValuesAreRefusedClearly) {
    database_->Execute("create table DOCS (ID integer, BODY blob sub_type text)");
    database_->Execute("insert into DOCS values (1, 'hello')");
    auto db = Open();
    ASSERT_TRUE(db);
    Statement statement(*db, "select ID, BODY from DOCS");
    ASSERT_TRUE(statement.Execute().Ok());
    dbx_column_info info{};
    ASSERT_EQ(db->Api().column_info(statement.Get(), 1, &info), DBX_OK);
    EXPECT_EQ(info.type, DBX_TYPE_BLOB);
    int32_t has_row = 0;
    // The fetch succeeds although the row has a BLOB in it; the refusal comes only when that
    // column's value is asked for.
    ASSERT_EQ(db->Api().fetch(statement.Get(), &has_row), DBX_OK);
    ASSERT_EQ(has_row, 1);
    const char* data = nullptr;
    int32_t length = 0, is_null = 0;
    // The other columns of the same row stay readable.
    EXPECT_EQ(db->Api().column_value(statement.Get(), 0, &data, &length, &is_null), DBX_OK);
    const dbx_status status = db->Api().column_value(statement.Get(), 1, &data, &length, &is_null);
    EXPECT_EQ(status, DBX_ERR_UNSUPPORTED_TYPE);
    // The text names the column, so the user can tell which one to leave out of the select.
    EXPECT_NE(db->Last(status).text.find("BODY"), std::string::npos);
}

TEST_F(StatementTest, PrimaryKeyColumnsInKeyOrder) {
    auto db = Open();
    ASSERT_TRUE(db);
    const struct {
        const char* table;
        std::vector<Row> columns;
    } cases[] = {
        {"PAIRS", {{"B"}, {"A"}}},
        {"PEOPLE", {{"ID"}}},
        {"RDB$DATABASE", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        dbx_statement* raw = nullptr;
        ASSERT_EQ(db->Api().primary_key_columns(db->Get(), c.table, &raw), DBX_OK);
        // The handle comes back already executed, so its rows are read without a call to
        // Execute().
        Statement keys(*db, raw);
        EXPECT_EQ(keys.All(), c.columns);
    }
}

}  // namespace
}  // namespace velmora::test
