// The statements that write one pending change: text with '?' parameters
// and the parameters' values, in order. Values never enter the text.
//
// Names are enclosed in `quote` (an embedded quote doubled), or written
// plain when `quote` is 0. A row is found by all of its old values: each
// column equal to a parameter, or "is null" where the old value is null.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/DataPacket.h"

namespace db::sql {

struct TStatementText {
    std::string text;
    TParamValues params;
};

std::string QuoteName(std::string_view name, char quote);

// The table named after the first "from" of a select: a quoted name as
// written inside its quotes, an unquoted one in capitals (as the database
// stores it). Empty when there is none.
std::string TableFromSelect(std::string_view select);

// insert: every column the change gave a value (null included).
TStatementText InsertStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                               const TPendingChange& change, char quote);
// update: sets the columns whose value changed; empty text when none did.
// `firstRowOnly`: an update or a delete touches only the first row found
// ("rows 1"), for rows that every column tests alike, which are identical.
TStatementText UpdateStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                               const TPendingChange& change, char quote, bool firstRowOnly = false);
TStatementText DeleteStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                               const TPendingChange& change, char quote, bool firstRowOnly = false);
// select count(*) of the rows that hold exactly `values`, found as a
// change finds its row.
TStatementText CountStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                              const TRowValues& values, char quote);
// The one of the three that the change's kind asks for.
TStatementText ChangeStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                               const TPendingChange& change, char quote, bool firstRowOnly = false);

}  // namespace db::sql
