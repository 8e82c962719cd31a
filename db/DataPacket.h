// What travels between a client dataset and its provider: the rows of a
// fetch with their column descriptions and default order, and the pending
// changes of an apply.
#pragma once

#include <string>
#include <vector>

#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/RowStore.h"

namespace db {

struct TColumnDesc {
    std::string name;
    TFieldType type = TFieldType::ftString;
    int size = 0;  // bytes, for text
    bool nullable = true;
};

// The values of a statement's '?' parameters, in order.
using TParamValues = std::vector<FieldValue>;

struct TDataPacket {
    std::vector<TColumnDesc> columns;
    TRowStore rows;  // as many values a row as there are columns
    // The default order: indexes into `columns` (the table's primary key when
    // the database reports one whose columns are all in the result).
    std::vector<int> orderColumns;
    int lcid = 0;
};

enum TUpdateKind { ukModify, ukInsert, ukDelete };

// One pending change, with the row's values before (modify, delete) and
// after (modify, insert) it.
struct TPendingChange {
    TUpdateKind kind = ukModify;
    TRowValues oldValues;
    TRowValues newValues;
    // Insert: the columns that were given a value (null included).
    std::vector<bool> assigned;
};

// Why one change was not written: the text the user is shown and what it
// means for the change.
struct TChangeFailure {
    std::string message;
    TDatabaseErrorKind kind = TDatabaseErrorKind::Other;
};

// The outcome of an apply: per change whether it was written, how many
// failed, whether the transaction was rolled back (then nothing was
// written), and the first failure.
struct TApplyResult {
    int errorCount = 0;
    bool rolledBack = false;
    std::vector<bool> written;
    int failedChange = -1;   // the first change that failed
    TChangeFailure failure;  // and why
};

}  // namespace db
