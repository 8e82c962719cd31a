/*
 * Checks the SQL text and parameters built from one pending change, and the table name read out of
 * a select. No database is needed, as the functions take plain values and return strings. Two
 * tables give exact statements, with and without the limit to one row, and a third covers the
 * select parser. The last test generates names and values at random and takes each statement apart
 * again, to check rules that hold for any input.
 */
#include <gtest/gtest.h>

#include <random>

#include "db/UpdateSql.h"

using namespace db;
using namespace db::sql;

namespace {

// Values and assigned flags in a change are matched to these columns by position, so all the lists
// below follow this order.
const std::vector<TColumnDesc> kLines = {{"HEAD_NO"}, {"LINE_NO"}, {"LINE_NAME"}};

// The flags can be left out for updates and deletes; the inserts in the tables below pass them, as
// they decide which columns are named.
TPendingChange Change(TUpdateKind kind, TRowValues oldValues, TRowValues newValues,
                      std::vector<bool> assigned = {}) {
    return TPendingChange{kind, std::move(oldValues), std::move(newValues), std::move(assigned)};
}

}  // namespace

TEST(UpdateSql, StatementsForEachKindOfChange) {
    struct Case {
        const char* what;
        TPendingChange change;
        char quote;
        std::string text;
        TParamValues params;
    };
    // Parameters follow the question marks from left to right, so an update lists its new values
    // before the old ones. A null in the set part or in an insert takes a parameter, but in the
    // where part it becomes "is null" and takes none: changing H, 01, null to H, 01, new gives
    // new, H, 01. The where part tests every column, changed or not.
    const std::vector<Case> cases = {
        {"insert names the assigned columns",
         Change(ukInsert, {}, {"H", "01", std::nullopt}, {true, true, true}),
         '"',
         "insert into \"VELMORA_S\" (\"HEAD_NO\", \"LINE_NO\", \"LINE_NAME\") values (?, ?, ?)",
         {"H", "01", std::nullopt}},
        {"insert leaves out a column never given a value",
         Change(ukInsert, {}, {"H", "01", std::nullopt}, {true, true, false}),
         '"',
         "insert into \"VELMORA_S\" (\"HEAD_NO\", \"LINE_NO\") values (?, ?)",
         {"H", "01"}},
        {"insert of nothing",
         Change(ukInsert, {}, {std::nullopt, std::nullopt, std::nullopt}, {false, false, false}),
         '"',
         "insert into \"VELMORA_S\" default values",
         {}},
        {"update sets the changed text alone, null old value",
         Change(ukModify, {"H", "01", std::nullopt}, {"H", "01", "new"}),
         '"',
         "update \"VELMORA_S\" set \"LINE_NAME\" = ? where \"HEAD_NO\" = ? and \"LINE_NO\" = ? "
         "and \"LINE_NAME\" is null",
         {"new", "H", "01"}},
        {"update to null",
         Change(ukModify, {"H", "01", "old"}, {"H", "02", std::nullopt}),
         '"',
         "update \"VELMORA_S\" set \"LINE_NO\" = ?, \"LINE_NAME\" = ? where \"HEAD_NO\" = ? and "
         "\"LINE_NO\" = ? and \"LINE_NAME\" = ?",
         {"02", std::nullopt, "H", "01", "old"}},
        {"update that changes nothing writes nothing",
         Change(ukModify, {"H", "01", "a"}, {"H", "01", "a"}),
         '"',
         "",
         {}},
        {"delete tests every stored value",
         Change(ukDelete, {"H", "01", "x"}, {}),
         '"',
         "delete from \"VELMORA_S\" where \"HEAD_NO\" = ? and \"LINE_NO\" = ? and \"LINE_NAME\" = "
         "?",
         {"H", "01", "x"}},
        {"names plain without a quote character",
         Change(ukDelete, {"H", std::nullopt, "x"}, {}),
         0,
         "delete from VELMORA_S where HEAD_NO = ? and LINE_NO is null and LINE_NAME = ?",
         {"H", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStatementText s = ChangeStatement("VELMORA_S", kLines, c.change, c.quote);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.params, c.params);
    }
}

// Where the rows that every column tests alike are identical, an update or
// a delete touches the first of them only; an insert is the same either way.
TEST(UpdateSql, FirstRowOnlyLimitsAnUpdateOrADeleteToOneRow) {
    const std::vector<std::pair<TPendingChange, std::string>> cases = {
        {Change(ukModify, {"H", "01", "a"}, {"H", "01", "b"}),
         "update VELMORA_S set LINE_NAME = ? where HEAD_NO = ? and LINE_NO = ? and LINE_NAME = ? "
         "rows 1"},
        {Change(ukDelete, {"H", "01", std::nullopt}, {}),
         "delete from VELMORA_S where HEAD_NO = ? and LINE_NO = ? and LINE_NAME is null rows 1"},
        {Change(ukInsert, {}, {"H", "01", "a"}, {true, true, true}),
         "insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values (?, ?, ?)"},
    };
    for (const auto& [change, text] : cases) {
        SCOPED_TRACE(text);
        // The 0 leaves the names unquoted and the true asks for the one-row limit, which shows as
        // "rows 1" on the update and the delete but not on the insert.
        EXPECT_EQ(ChangeStatement("VELMORA_S", kLines, change, 0, true).text, text);
    }
}

TEST(UpdateSql, TableFromTheSelectText) {
    // A plain name comes back in capitals, so velmora_s gives VELMORA_S. A quoted one keeps its
    // case, and its doubled quotes become single. The word from does not count inside a string, a
    // quoted name, a comment or a longer word such as fromage. Without a table the result is
    // empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"select * from VELMORA_M", "VELMORA_M"},
        {"select * from VELMORA_S where HEAD_NO = ?", "VELMORA_S"},
        {"SELECT *\nFROM\tvelmora_s\nWHERE x = 1", "VELMORA_S"},
        {"select 'from x' as a, \"from\" from T1", "T1"},
        {"select * from \"Odd \"\"Name\"\"\" where 1=1", "Odd \"Name\""},
        {"select a /* from C */ from B -- from D", "B"},
        {"select fromage from T", "T"},
        {"select 1", ""},
    };
    for (const auto& [select, table] : cases) {
        SCOPED_TRACE(select);
        EXPECT_EQ(TableFromSelect(select), table);
    }
}

// Any names and values: one parameter per '?', values never in the text,
// and every name quoted so that the text reads back to the same names.
TEST(UpdateSql, RandomNamesAndValuesStayParameters) {
    // A fixed seed makes every run repeat the same sequence, so a failing round can be reproduced.
    // The draws use % on the raw numbers, because the standard distributions may give different
    // results from one library to another.
    std::mt19937 random(20261222);
    auto randomText = [&](size_t maxLength, bool allowEmpty) {
        // Rich in characters that mean something in SQL, such as quotes, question marks,
        // semicolons and comment signs. Bytes are drawn one at a time, so a two-byte character can
        // also come apart.
        static const std::string alphabet = "aZ_ '\"?;-*/\\\xA4\x40\xA7\xC7\x01";
        std::string out;
        size_t length = random() % (maxLength + 1);
        if (!allowEmpty && length == 0) length = 1;
        for (size_t i = 0; i < length; ++i) out += alphabet[random() % alphabet.size()];
        return out;
    };
    auto randomValue = [&]() -> FieldValue {
        if (random() % 4 == 0) return std::nullopt;
        // The capitals are deliberate bait: outside quotes the scan below accepts only lower-case
        // letters, so a value written into the text would be caught.
        return "VALUE" + std::to_string(random() % 100) + randomText(8, true);
    };
    for (int round = 0; round < 2000; ++round) {
        std::vector<TColumnDesc> columns(1 + random() % 4);
        for (TColumnDesc& c : columns) c.name = randomText(6, false);
        TPendingChange change;
        // Relies on the three update kinds having the values 0, 1 and 2.
        change.kind = static_cast<TUpdateKind>(random() % 3);
        for (size_t i = 0; i < columns.size(); ++i) {
            change.oldValues.push_back(randomValue());
            // About half of the new values repeat the old one, so updates meet unchanged columns
            // too, and sometimes a row in which nothing changed.
            change.newValues.push_back(random() % 2 ? change.oldValues.back() : randomValue());
            change.assigned.push_back(random() % 2 == 0);
        }
        std::string table = randomText(6, false);
        TStatementText s = ChangeStatement(table, columns, change, '"');
        SCOPED_TRACE(s.text);

        // Outside quoted names, the text holds only keywords, '?', '=' and commas.
        size_t marks = 0;
        std::vector<std::string> names;
        for (size_t i = 0; i < s.text.size(); ++i) {
            if (s.text[i] == '"') {
                std::string name;
                // Reads a quoted name back: a doubled quote stands for one quote in the name, a
                // single one ends it. The text "a""b" with its outer quotes gives a"b.
                for (++i; i < s.text.size(); ++i) {
                    if (s.text[i] == '"') {
                        if (i + 1 < s.text.size() && s.text[i + 1] == '"') {
                            name += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    name += s.text[i];
                }
                names.push_back(name);
            } else if (s.text[i] == '?') {
                ++marks;
            } else {
                EXPECT_NE(std::string("abcdefghijklmnopqrstuvwxyz ()=,?").find(s.text[i]),
                          std::string::npos)
                    << "unexpected byte " << int(static_cast<unsigned char>(s.text[i]));
            }
        }
        // Compared before empty statements are skipped, so an update that writes nothing must have
        // no parameters either.
        EXPECT_EQ(marks, s.params.size());
        if (s.text.empty()) continue;
        ASSERT_FALSE(names.empty());
        // The table stands before the columns in all three kinds of statement, so it is the first
        // name read.
        EXPECT_EQ(names[0], table);
        // A column may appear twice in an update, once in the set part and once in the where part,
        // so each name is only looked up among the columns and not matched by position.
        for (size_t i = 1; i < names.size(); ++i)
            EXPECT_TRUE(std::any_of(columns.begin(), columns.end(),
                                    [&](const TColumnDesc& c) { return c.name == names[i]; }));
    }
}
