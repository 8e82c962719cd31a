// The query dataset, provider and client dataset against a real database.
#include <gtest/gtest.h>

#include <functional>

#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/DatabaseError.h"
#include "db/SQLDataSet.h"
#include "db/StringField.h"
#include "tests/datasets/DatabaseFixture.h"

using namespace db;
using velmora::test::Rows;

namespace {

// Joins the three datasets into one chain over the connection inherited from DatabaseTest. A test
// changes cds, sends the changes with ApplyUpdates, then compares three things: the statements
// caught in `sent`, the table as Lines() reads it, and what cds still holds pending.
class Chain : public velmora::test::DatabaseTest {
protected:
    Chain() {
        query.SetSQLConnection(connection.get());
        query.CommandText = "select * from VELMORA_S";
        provider.SetDataSet(&query);
        provider.Options = poAllowCommandText;
        // The statement is recorded before the check, so a failing one is in `sent` too. With
        // failAt 0, the first statement makes the size 1, and 1 - 1 matches, so it throws.
        // Clearing `sent` starts the numbering again.
        provider.OnExecute = [this](const sql::TStatementText& statement) {
            sent.push_back(statement);
            if (failAt == static_cast<int>(sent.size()) - 1) throw db::EDatabaseError("injected");
        };
        cds.SetProvider(&provider);
    }

    // The line fields as the dialog declares them.
    void DeclareLineFields() {
        // AddField hands back a reference to a field of cds; the addresses are kept so that tests
        // can set values by name. Call this before cds.Open(), and before AppendLine, which uses
        // these pointers without a check.
        headNo = &cds.AddField<TStringField>("HEAD_NO", 20);
        lineNo = &cds.AddField<TStringField>("LINE_NO", 2);
        lineName = &cds.AddField<TStringField>("LINE_NAME", 100);
        headNo->SetRequired(true);
        lineNo->SetRequired(true);
    }

    // Posts to the working copy, so the table is unchanged until ApplyUpdates. A `name` without a
    // value leaves the field untouched, which is not the same as clearing it: an untouched column
    // is left out of the insert.
    void AppendLine(const std::string& head, const std::string& no, const FieldValue& name) {
        cds.Append();
        headNo->SetAsString(head);
        lineNo->SetAsString(no);
        if (name) lineName->SetAsString(*name);
        cds.Post();
    }

    // Reads the table itself, not the working copy. Sorting by all three columns lets a test write
    // its expected rows in a fixed order, whatever order they were stored in.
    Rows Lines() {
        return database.Query(
            "select HEAD_NO, LINE_NO, LINE_NAME from VELMORA_S order by HEAD_NO, LINE_NO, "
            "LINE_NAME");
    }

    // The order of these three matters at the end of a test: members are destroyed last to first,
    // so cds goes before the provider it points to, and the provider before the query.
    TSQLDataSet query{"SQL_DataSub"};
    TDataSetProvider provider{"DSP_DataSub"};
    TClientDataSet cds{"CDS_DataSub"};
    // Null until DeclareLineFields() runs; tests that work on the columns as they come leave them
    // so.
    TStringField* headNo = nullptr;
    TStringField* lineNo = nullptr;
    TStringField* lineName = nullptr;
    std::vector<sql::TStatementText> sent;
    // Zero-based place in `sent` of the statement to fail. The hook compares it after adding to
    // `sent`, so the compared place is at least 0 and -1 fails nothing.
    int failAt = -1;
};

// Takes the field by its zero-based position, so 2 is LINE_NAME in a "select *" on VELMORA_S.
std::vector<std::string> Column(TClientDataSet& cds, int field) {
    std::vector<std::string> out;
    for (int row = 0; row < cds.DisplayRowCount(); ++row)
        out.push_back(cds.RowText(row, cds.Fields(field)));
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

// Neither select has an "order by". The heads are added as B, C, A and the lines as z, a, m, so
// both a missing sort and an unwanted one would show.
TEST_F(Chain, FetchOrdersByThePrimaryKeyWhenThereIsOne) {
    for (const char* head : {"B", "C", "A"}) database.AddHead(head, std::nullopt);
    for (const char* name : {"z", "a", "m"}) database.AddLine("H", "01", std::string(name));

    query.CommandText = "select * from VELMORA_M";
    cds.Open();
    EXPECT_EQ(Column(cds, 0), (Strings{"A", "B", "C"}));
    ASSERT_EQ(cds.FieldCount(), 2);  // one field per column without declared ones
    EXPECT_EQ(cds.Fields(0).Size(), 20);
    EXPECT_EQ(cds.Fields(1).Size(), 50);
    EXPECT_FALSE(query.Active());  // the provider closes the query again
    // Keeps the address, not the value: code that holds a field pointer across a refresh relies on
    // the field object staying the same.
    TField* made = &cds.Fields(0);
    // "0" sorts before "A", so the new head must turn up in the first row, which shows both the
    // reading again and the ordering.
    database.AddHead("0", std::nullopt);
    cds.Refresh();
    EXPECT_EQ(&cds.Fields(0), made);  // same columns: the same fields
    EXPECT_EQ(Column(cds, 0), (Strings{"0", "A", "B", "C"}));
    cds.Close();

    query.CommandText = "select * from VELMORA_S";  // no key: the database's order
    cds.Open();
    EXPECT_EQ(Column(cds, 2), (Strings{"z", "a", "m"}));
    EXPECT_EQ(cds.RecordCount(), 3);
}

TEST_F(Chain, SuppliedSelectTextReplacesTheQuerysOwn) {
    database.AddLine("H1", "01", std::string("one"));
    database.AddLine("H2", "01", std::string("two"));
    cds.CommandText = "select * from VELMORA_S where HEAD_NO = ?";
    cds.Params = {std::string("H2")};
    cds.Open();
    EXPECT_EQ(Column(cds, 2), (Strings{"two"}));
    // The supplied text is put into the query dataset itself and is still there after the open.
    EXPECT_EQ(query.CommandText, cds.CommandText);
    cds.Close();

    // Takes away poAllowCommandText while cds still carries its own select text, so the next open
    // has to be refused. The message starts with the provider's name.
    provider.Options = 0;
    try {
        cds.Open();
        FAIL() << "opened with a select text the provider does not allow";
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "DSP_DataSub: Dynamic SQL not allowed");
    }
    EXPECT_FALSE(cds.Active());
}

// A field that cannot be matched to a column stops the open and leaves the dataset closed. The
// message names the field by its display label if one was set, otherwise by its field name.
TEST_F(Chain, DeclaredFieldsMustFindTheirColumns) {
    database.Execute("create table NUMBERS (N integer, T varchar(5))");
    struct Case {
        const char* what;
        const char* select;
        const char* field;
        const char* label;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing column", "select * from VELMORA_S", "NOPE", "\xA7\xC7",
         "Field '\xA7\xC7' not found"},
        {"missing column, no label", "select * from VELMORA_S", "NOPE", nullptr,
         "Field 'NOPE' not found"},
        {"number column", "select * from NUMBERS", "N", nullptr,
         "Type mismatch for field 'N', expecting: String actual: Integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dataset for each case, because a field declared for one case would still be looked
        // for in the next. The provider and query are shared, so the select text is set anew each
        // time.
        TClientDataSet local("CDS");
        local.SetProvider(&provider);
        query.CommandText = c.select;
        TStringField& field = local.AddField<TStringField>(c.field, 10);
        if (c.label) field.SetDisplayLabel(c.label);
        try {
            local.Open();
            ADD_FAILURE() << "opened";
        } catch (const db::EDatabaseError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_FALSE(local.Active());
    }
    // Any text column serves a text field, whatever its size.
    TClientDataSet local("CDS");
    local.SetProvider(&provider);
    query.CommandText = "select * from NUMBERS";
    // The lower-case "t" finds column T, so names are matched without regard to case, and a
    // declared size of 1 is accepted for a varchar(5).
    local.AddField<TStringField>("t", 1);
    EXPECT_NO_THROW(local.Open());
}

// Applies after each change, so `sent` gets one entry per change: an update, an insert and a
// delete, in that order.
TEST_F(Chain, EachChangeIsOneStatementWithItsValuesAsParameters) {
    database.AddLine("H", "01", std::nullopt);
    DeclareLineFields();
    cds.Open();

    cds.Edit();
    lineName->SetAsString("new");
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    // The quote and the SQL in this text must arrive as plain data. The table still exists at the
    // end and holds the text unchanged.
    AppendLine("H", "02", std::string("x'); drop table VELMORA_S; --"));
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    // AppendLine left the cursor on the new line; the delete is meant for line "01".
    cds.First();
    cds.Delete();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);

    ASSERT_EQ(sent.size(), 3u);
    // The table has no key and every column is tested: rows found are alike.
    EXPECT_EQ(
        sent[0].text,
        "update \"VELMORA_S\" set \"LINE_NAME\" = ? where \"HEAD_NO\" = ? and \"LINE_NO\" = ? "
        "and \"LINE_NAME\" is null rows 1");
    // New values come first, then the old ones from the "where" part. The old LINE_NAME was null
    // and is tested with "is null", which takes no parameter, so there are three values and not
    // four.
    EXPECT_EQ(sent[0].params, (TParamValues{"new", "H", "01"}));
    EXPECT_EQ(
        sent[1].text,
        "insert into \"VELMORA_S\" (\"HEAD_NO\", \"LINE_NO\", \"LINE_NAME\") values (?, ?, ?)");
    EXPECT_EQ(sent[2].text,
              "delete from \"VELMORA_S\" where \"HEAD_NO\" = ? and \"LINE_NO\" = ? and "
              "\"LINE_NAME\" = ? rows 1");
    // The old value is now "new": a successful apply makes the written values the ones the next
    // change is searched by.
    EXPECT_EQ(sent[2].params, (TParamValues{"H", "01", "new"}));
    EXPECT_EQ(Lines(), (Rows{{"H", "02", "x'); drop table VELMORA_S; --"}}));
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_FALSE(connection->InTransaction());
}

// The column default tells the two cases apart. The database fills it in when the insert does not
// name the column, while an explicit null is stored as null.
TEST_F(Chain, AnInsertLeavesOutColumnsNeverGivenAValue) {
    database.Execute("alter table VELMORA_S alter LINE_NAME set default 'filled'");
    DeclareLineFields();
    cds.Open();
    AppendLine("H", "01", std::nullopt);
    cds.Append();
    headNo->SetAsString("H");
    lineNo->SetAsString("02");
    lineName->Clear();  // given a value: null
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(Lines(), (Rows{{"H", "01", "filled"}, {"H", "02", std::nullopt}}));
    EXPECT_EQ(cds.RowText(0, *lineName), "");  // not re-read
}

// Two lines that the working copy holds alike. Read with every column of the
// table, they are identical: a change or a delete writes one of them. Read
// without a column, they may differ in it: touching both is refused, rolled
// back and kept pending.
TEST_F(Chain, AChangeOfOneOfTwoLinesReadAlike) {
    struct Case {
        const char* what;
        const char* select;
        const char* secondName;  // the first line's is "same"
        const char* error;       // "": written
        Rows edited, deleted;    // what the table holds after each
    };
    const Case cases[] = {
        {"every column read",
         "select * from VELMORA_S",
         "same",
         "",
         {{"H", "01", "same"}, {"H", "09", "same"}},
         {{"H", "01", "same"}}},
        {"a column not read",
         "select HEAD_NO, LINE_NO from VELMORA_S",
         "other",
         "Update affected more than 1 record.",
         {{"H", "01", "other"}, {"H", "01", "same"}},
         {{"H", "01", "other"}, {"H", "01", "same"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        query.CommandText = c.select;
        struct Write {
            const char* what;
            // The lambdas work on whichever row is current after the open, here the first of the
            // two.
            std::function<void()> change;
            const Rows& after;
        };
        const Write writes[] = {{"edit",
                                 [&] {
                                     cds.Edit();
                                     // Position 1 is LINE_NO in both selects; no fields are
                                     // declared here, so they follow the columns read.
                                     cds.Fields(1).SetAsString("09");
                                     cds.Post();
                                 },
                                 c.edited},
                                {"delete", [&] { cds.Delete(); }, c.deleted}};
        for (const Write& w : writes) {
            SCOPED_TRACE(w.what);
            // Closing drops a change that the previous write left pending after a refusal, so each
            // write starts from two freshly stored lines.
            cds.Close();
            database.Execute("delete from VELMORA_S");
            database.AddLine("H", "01", std::string("same"));
            database.AddLine("H", "01", std::string(c.secondName));
            cds.Open();
            w.change();
            // Looks at the first character, so the empty text means the write is expected to
            // succeed.
            const bool refused = *c.error != 0;
            // When LINE_NAME is not read, the search is by "H" and "01" alone and matches both
            // lines, so the apply reports one error. When all columns are read, the statement is
            // limited to one row.
            EXPECT_EQ(cds.ApplyUpdates(0), refused ? 1 : 0);
            EXPECT_EQ(cds.LastApplyError(), c.error);
            EXPECT_EQ(cds.ChangeCount(), refused ? 1 : 0);
            EXPECT_EQ(Lines(), w.after);
            EXPECT_FALSE(connection->InTransaction());
        }
    }
}

// Rows are searched by the values they had when read. Line "01" was read with "a" but now holds
// "theirs", so the update finds no row, and nothing of the other user's is overwritten.
TEST_F(Chain, ARowChangedByAnotherUserIsNotFound) {
    database.AddLine("H", "01", std::string("a"));
    database.AddLine("H", "02", std::string("b"));
    DeclareLineFields();
    cds.Open();
    database.Execute("update VELMORA_S set LINE_NAME = 'theirs' where LINE_NO = '01'");
    database.Execute("delete from VELMORA_S where LINE_NO = '02'");

    cds.First();
    cds.Edit();
    lineName->SetAsString("mine");
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 1);
    EXPECT_EQ(cds.LastApplyError(), "Record not found or changed by another user");
    EXPECT_EQ(lineName->AsString(), "mine");  // the user's values stay
    cds.Next();
    cds.Delete();
    // Two changes are pending, yet the count is 1: with no errors allowed, the apply stops at the
    // first failure and does not reach the delete.
    EXPECT_EQ(cds.ApplyUpdates(0), 1);  // the first still fails first
    EXPECT_EQ(cds.ChangeCount(), 2);
    EXPECT_EQ(Lines(), (Rows{{"H", "01", "theirs"}}));
    // rfind with position 0 is a test for "starts with". The last statement sent is still the
    // update, so the delete was not tried.
    EXPECT_EQ(sent.back().text.rfind("update", 0), 0u);
}

TEST_F(Chain, ARefusedInsertBlocksLaterChangesUntilFixedOrDeleted) {
    database.Execute("create unique index LINES_UNIQUE on VELMORA_S (HEAD_NO, LINE_NO)");
    database.AddLine("H", "01", std::string("stored"));
    DeclareLineFields();

    for (bool fixByDelete : {false, true}) {
        SCOPED_TRACE(fixByDelete ? "deleted" : "corrected");
        // Removes lines "02" and "03" that the first round wrote, so the second round also starts
        // from the stored line alone.
        database.Execute("delete from VELMORA_S where LINE_NO <> '01'");
        cds.Close();
        cds.Open();
        AppendLine("H", "01", std::string("duplicate"));
        EXPECT_EQ(cds.ApplyUpdates(0), 1);
        EXPECT_NE(cds.LastApplyError().find("LINES_UNIQUE"), std::string::npos)
            << cds.LastApplyError();
        AppendLine("H", "02", std::string("later"));
        sent.clear();
        EXPECT_EQ(cds.ApplyUpdates(0), 1);
        ASSERT_EQ(sent.size(), 1u);  // the refused insert went first, nothing after it
        EXPECT_EQ(sent[0].params[2], FieldValue("duplicate"));
        EXPECT_EQ(Lines(), (Rows{{"H", "01", "stored"}}));
        // The stored line, the refused duplicate and the later line.
        EXPECT_EQ(cds.RecordCount(), 3);  // shown and counted while pending

        ASSERT_TRUE(cds.Locate("LINE_NAME", "duplicate"));
        if (fixByDelete) {
            cds.Delete();  // never written: nothing to write for it
        } else {
            cds.Edit();
            lineNo->SetAsString("03");
            cds.Post();
        }
        sent.clear();
        EXPECT_EQ(cds.ApplyUpdates(0), 0) << cds.LastApplyError();
        // A deleted duplicate leaves just the insert of "later"; a corrected one is sent as well,
        // making two.
        EXPECT_EQ(sent.size(), fixByDelete ? 1u : 2u);
        // The corrected line was edited, but it was never stored, so it has to go out as an insert
        // and not as an update.
        for (const auto& s : sent) EXPECT_EQ(s.text.rfind("insert", 0), 0u);
        Rows expected = {{"H", "01", "stored"}, {"H", "02", "later"}};
        if (!fixByDelete) expected.push_back({"H", "03", "duplicate"});
        EXPECT_EQ(Lines(), expected);
    }
}

// A failure at each statement in turn: everything stays pending, nothing
// stays written, no transaction stays open; then the apply goes through.
TEST_F(Chain, AFailureAtAnyChangeKeepsEverythingPending) {
    database.AddLine("H", "01", std::string("a"));
    database.AddLine("H", "02", std::string("b"));
    DeclareLineFields();
    cds.Open();
    const Rows before = Lines();
    cds.First();
    cds.Edit();
    lineName->SetAsString("A");
    cds.Post();
    AppendLine("H", "03", std::string("c"));
    cds.Locate("LINE_NO", "02");
    cds.Delete();
    ASSERT_EQ(cds.ChangeCount(), 3);

    // The counter is the fixture's own failAt, which the hook reads. Three changes are pending, so
    // places 0, 1 and 2 fail in turn; at 3 no statement matches, the apply succeeds and the loop
    // ends.
    for (failAt = 0;; ++failAt) {
        SCOPED_TRACE("failing statement " + std::to_string(failAt));
        sent.clear();
        int errors = cds.ApplyUpdates(0);
        EXPECT_FALSE(connection->InTransaction());
        if (errors == 0) break;
        EXPECT_EQ(cds.LastApplyError(), "injected");
        EXPECT_EQ(cds.ChangeCount(), 3);
        EXPECT_EQ(sent.size(), static_cast<size_t>(failAt + 1));  // none tried after it
        EXPECT_EQ(Lines(), before);
    }
    EXPECT_EQ(failAt, 3);
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(Lines(), (Rows{{"H", "01", "A"}, {"H", "03", "c"}}));
}

// A rule the database checks only at commit refuses the commit: the apply's
// transaction ends with it, so the next apply runs in one of its own and
// what it writes is committed, for everyone to see.
TEST_F(Chain, ACommitTheDatabaseRefusesEndsItsTransaction) {
    database.Execute("create exception LINE_REFUSED 'bad lines are refused'");
    database.Execute(
        "create trigger LINES_AT_COMMIT on transaction commit as begin"
        " if (exists(select 1 from VELMORA_S where LINE_NAME = 'bad'))"
        " then exception LINE_REFUSED; end");
    DeclareLineFields();
    cds.Open();

    AppendLine("H", "01", std::string("bad"));
    // The insert itself is accepted and the rule runs at the commit, so the refusal comes out of
    // ApplyUpdates as an exception, not as an error count.
    try {
        cds.ApplyUpdates(0);
        ADD_FAILURE() << "the commit went through";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("bad lines are refused"), std::string::npos) << e.Message();
        EXPECT_EQ(e.Kind(), db::TDatabaseErrorKind::Refused);
    }
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(Lines(), Rows{});

    // The refused line is still in the working copy and would be sent again, and refused again,
    // with the next apply.
    ASSERT_TRUE(cds.Locate("LINE_NAME", "bad"));
    cds.Delete();  // never written: nothing to write for it
    AppendLine("H", "02", std::string("good"));
    EXPECT_EQ(cds.ApplyUpdates(0), 0) << cds.LastApplyError();
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(Lines(), (Rows{{"H", "02", "good"}}));
}

TEST_F(Chain, RefreshReadsAgainAndKeepsTheRowNumber) {
    for (const char* no : {"01", "02", "03"}) database.AddLine("H", no, std::nullopt);
    DeclareLineFields();
    cds.CommandText = "select * from VELMORA_S where HEAD_NO = ?";
    cds.Params = {std::string("H")};
    cds.Open();
    // Row numbers start at 1. After the refresh two rows are left, so number 3 no longer exists
    // and the cursor ends on the last one, number 2, which is still line "03".
    cds.SetRecNo(3);
    database.Execute("delete from VELMORA_S where LINE_NO = '01'");
    cds.Refresh();
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.RecNo(), 2);
    EXPECT_EQ(lineNo->AsString(), "03");

    cds.Edit();
    lineName->SetAsString("pending");  // posted by the refresh, then refused by it
    try {
        cds.Refresh();
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Must apply updates before refreshing data");
    }
    // The refused refresh does not lose the typed text: it has become a posted change that waits
    // for ApplyUpdates.
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_EQ(cds.ChangeCount(), 1);
}

TEST_F(Chain, StatementsArePreparedOncePerConnection) {
    database.AddLine("H", "01", std::nullopt);
    DeclareLineFields();
    cds.CommandText = "select * from VELMORA_S where HEAD_NO = ?";
    cds.Params = {std::string("H")};
    cds.Open();
    // The statement is looked up by its text. Getting the same address after closing and reopening
    // shows that it was reused, not prepared again.
    TSQLStatement* select = &query.Statement(cds.CommandText);
    cds.Close();
    cds.Open();
    EXPECT_EQ(&query.Statement(cds.CommandText), select);
    EXPECT_TRUE(select->Prepared());

    // `select` must not be used after this, since the statement it points to belonged to the
    // closed session.
    connection->Close();  // the query dataset closes, its statements go
    EXPECT_FALSE(query.Active());
    EXPECT_TRUE(cds.Active());  // the working copy keeps its rows
    cds.Close();
    cds.Open();  // prepares afresh on the new session
    EXPECT_EQ(cds.RecordCount(), 1);
}
