/*
 * Runs a query dataset's select to fetch rows, and writes a client's pending changes back to the
 * table that select names. GetRecords returns the rows with the primary key as their default
 * order. ApplyUpdates sends the changes one by one through ApplyChange inside an ApplyTransaction,
 * and commits or rolls back according to the failures met. CountRows asks the database how many
 * rows hold given values. Keys and column names are looked up once per table and kept in maps. A
 * query dataset with a connection must be set before changes are applied or rows counted.
 */
#include "db/DataSetProvider.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/Text.h"
#include "db/DatabaseError.h"
#include "db/UpdateSql.h"

namespace db {
namespace {

// The apply's transaction: rolled back unless committed, also when the
// apply ends by an exception. The destructor never throws.
class ApplyTransaction {
public:
    // When a transaction is already active, own_ stays false and Commit, Rollback and the
    // destructor all do nothing, so whoever started it still decides how it ends.
    explicit ApplyTransaction(TSQLConnection& connection)
        : connection_(connection), desc_(connection.TransactionDesc()) {
        // One already active belongs to someone else: work inside it.
        if (connection_.InTransaction()) return;
        connection_.StartTransaction(desc_);
        own_ = true;
    }
    ~ApplyTransaction() {
        if (!own_) return;
        // The destructor may run while another exception is unwinding, and one escaping from here
        // would end the program.
        try {
            connection_.Rollback(desc_);
        } catch (...) {
        }
    }
    ApplyTransaction(const ApplyTransaction&) = delete;
    ApplyTransaction& operator=(const ApplyTransaction&) = delete;

    void Commit() { End(true); }
    void Rollback() { End(false); }

private:
    // The connection counts the transaction ended whether or not the call
    // succeeds (a failed commit is rolled back), so it is never ended twice.
    void End(bool commit) {
        if (!own_) return;
        // Cleared before the call: if Commit throws, the destructor still runs and must find
        // nothing left to roll back.
        own_ = false;
        commit ? connection_.Commit(desc_) : connection_.Rollback(desc_);
    }

    TSQLConnection& connection_;
    TTransactionDesc desc_;
    bool own_ = false;
};

}  // namespace

TDataSetProvider::TDataSetProvider(std::string name) : name_(std::move(name)) {}

TSQLDataSet& TDataSetProvider::Query() const {
    if (!data_set_) throw EDatabaseError::Named(name_, "Missing DataSet property");
    return *data_set_;
}

// The missing connection is reported under the query's name, not the provider's, because the
// property to set is the query's.
TSQLConnection& TDataSetProvider::Connection() const {
    TSQLDataSet& query = Query();
    if (!query.SQLConnection())
        throw EDatabaseError::Named(query.Name(), "Missing SQLConnection property");
    return *query.SQLConnection();
}

// Throws where no table can be found, as nothing could be written then. GetRecords parses the
// select itself instead, so such a query can still be read, only without a default order.
std::string TDataSetProvider::Table() const {
    std::string table = sql::TableFromSelect(Query().CommandText);
    if (table.empty()) throw EDatabaseError::Named(name_, "Unable to find a table to update");
    return table;
}

// An empty result is kept as well, so a table without a key is not looked up again. The reference
// stays valid when other tables are added, because std::map does not move its elements; GetRecords
// holds it across the fetch.
const std::vector<std::string>& TDataSetProvider::PrimaryKey(const std::string& table) {
    auto found = primary_keys_.find(table);
    if (found != primary_keys_.end()) return found->second;
    std::vector<std::string> key;
    if (!table.empty() && Query().SQLConnection())
        key = Query().SQLConnection()->PrimaryKeyColumns(table);
    return primary_keys_.emplace(table, std::move(key)).first->second;
}

bool TDataSetProvider::FindsIdenticalRows(const std::string& table,
                                          const std::vector<TColumnDesc>& columns, char quote) {
    if (UpdateMode != upWhereAll || !PrimaryKey(table).empty()) return false;
    auto found = table_columns_.find(table);
    if (found == table_columns_.end()) {
        // The table's columns as the database describes them: prepared, never run.
        TSQLStatement all = Connection().Prepare("select * from " + sql::QuoteName(table, quote));
        std::vector<std::string> names;
        for (int i = 0; i < all.ColumnCount(); ++i) names.push_back(all.Column(i).name);
        found = table_columns_.emplace(table, std::move(names)).first;
    }
    const std::vector<std::string>& names = found->second;
    // Every column of the table must be among those tested. If the table has A, B and C but only A
    // and B were read, 2 against 3 gives false: rows alike in A and B may still differ in C, and
    // picking the first could hit the wrong one.
    return names.size() == columns.size() &&
           std::all_of(names.begin(), names.end(), [&](const std::string& name) {
               return std::any_of(columns.begin(), columns.end(), [&](const TColumnDesc& c) {
                   return text::SameText(c.name, name);
               });
           });
}

TDataPacket TDataSetProvider::GetRecords(const std::string& commandText,
                                         const TParamValues& params) {
    TSQLDataSet& query = Query();
    // A supplied text replaces the parameters even when none are given, since the old ones
    // belonged to the old text. Without a text, empty parameters leave the query's own in place.
    // Both stay set on the query, so a later ApplyUpdates takes its table from the new text.
    if (!commandText.empty()) {
        if (!(Options & poAllowCommandText))
            throw EDatabaseError::Named(name_, "Dynamic SQL not allowed");
        query.CommandText = commandText;
        query.Params = params;
    } else if (!params.empty()) {
        query.Params = params;
    }
    // The key is asked for before the read: the driver lets the read go on
    // in the lookup's transaction.
    const std::vector<std::string>& key = PrimaryKey(sql::TableFromSelect(query.CommandText));
    TDataPacket packet = query.Fetch();
    // Default order: the primary key, when all of its columns were read.
    std::vector<int> order;
    // Collects the position of each key column in the result, in key order. For a key (ORDER_ID,
    // LINE_NO) and a result LINE_NO, QTY, ORDER_ID the order is {2, 0}. One key column missing
    // clears the whole list, as part of a key does not give the key's order.
    for (const std::string& keyColumn : key) {
        auto column =
            std::find_if(packet.columns.begin(), packet.columns.end(),
                         [&](const TColumnDesc& c) { return text::SameText(c.name, keyColumn); });
        if (column == packet.columns.end()) {
            order.clear();
            break;
        }
        order.push_back(static_cast<int>(column - packet.columns.begin()));
    }
    packet.orderColumns = std::move(order);
    return packet;
}

// What one change met: written, or the failure and whether it undoes the
// whole apply (more than one row touched).
struct TDataSetProvider::TChangeResult {
    std::optional<TChangeFailure> failure;
    bool undoesApply = false;
};

TDataSetProvider::TChangeResult TDataSetProvider::ApplyChange(
    TSQLDataSet& query, const std::string& table, const std::vector<TColumnDesc>& columns,
    const TPendingChange& change, char quote, bool firstRowOnly) {
    int64_t rows = 0;
    try {
        sql::TStatementText statement =
            sql::ChangeStatement(table, columns, change, quote, firstRowOnly);
        // No text means there is nothing to execute, and the change counts as written.
        if (statement.text.empty()) return {};
        if (OnExecute) OnExecute(statement);
        TSQLStatement& prepared = query.Statement(statement.text);
        for (size_t p = 0; p < statement.params.size(); ++p)
            prepared.SetParam(static_cast<int>(p), statement.params[p]);
        // An insert's row count tells nothing: it is not asked for.
        if (change.kind == ukInsert) {
            prepared.ExecuteUncounted();
            return {};
        }
        rows = prepared.Execute();
    } catch (const EDatabaseError& e) {
        return {TChangeFailure{e.Message(), e.Kind()}};
    } catch (const Exception& e) {
        return {TChangeFailure{e.Message(), TDatabaseErrorKind::Other}};
    }
    // Exactly one row is success. None means that no row matches the old values any more. With two
    // or more, the extra rows are already altered within the transaction, and only undoing the
    // whole apply takes that back.
    if (rows == 1) return {};
    if (rows == 0) return {TChangeFailure{kChangedByAnotherUser, TDatabaseErrorKind::Conflict}};
    return {TChangeFailure{"Update affected more than 1 record.", TDatabaseErrorKind::Refused},
            true};
}

TApplyResult TDataSetProvider::ApplyUpdates(const std::vector<TColumnDesc>& columns,
                                            const std::vector<TPendingChange>& changes,
                                            int maxErrors) {
    // Fetched before the transaction starts, so a missing dataset, connection or table throws with
    // nothing begun.
    TSQLDataSet& query = Query();
    TSQLConnection& connection = Connection();
    const std::string table = Table();

    TApplyResult result;
    result.written.assign(changes.size(), false);
    ApplyTransaction transaction(connection);
    const char quote = connection.QuoteChar();
    // Inserts look for no row, so a batch of inserts alone spares the key and column lookups.
    const bool findsRows = std::any_of(changes.begin(), changes.end(),
                                       [](const TPendingChange& c) { return c.kind != ukInsert; });
    const bool firstRowOnly = findsRows && FindsIdenticalRows(table, columns, quote);
    bool undo = false;
    for (size_t i = 0; i < changes.size() && !undo; ++i) {
        TChangeResult outcome = ApplyChange(query, table, columns, changes[i], quote, firstRowOnly);
        if (!outcome.failure) {
            result.written[i] = true;
            continue;
        }
        // Only the first failure is kept with its index; later ones just raise the count.
        if (result.errorCount++ == 0) {
            result.failedChange = static_cast<int>(i);
            result.failure = std::move(*outcome.failure);
        }
        // A negative maxErrors sets no limit. With 0 the first failure stops the loop, with 1 the
        // second does. Failures within the limit are left out and the other changes are still
        // committed.
        undo = outcome.undoesApply || (maxErrors >= 0 && result.errorCount > maxErrors);
    }
    if (!undo) {
        transaction.Commit();
        return result;
    }
    transaction.Rollback();
    result.rolledBack = true;
    // After the rollback none of the changes may count as written, even those that succeeded.
    result.written.assign(changes.size(), false);
    return result;
}

int64_t TDataSetProvider::CountRows(const std::vector<TColumnDesc>& columns,
                                    const TRowValues& values) {
    TSQLConnection& connection = Connection();
    const std::string table = Table();
    // Connected first (again, when the link had gone): the names are
    // quoted as the connection's database wants.
    if (!connection.Connected()) connection.Open();
    const sql::TStatementText count =
        sql::CountStatement(table, columns, values, connection.QuoteChar());
    TSQLStatement& statement = Query().Statement(count.text);
    for (size_t p = 0; p < count.params.size(); ++p)
        statement.SetParam(static_cast<int>(p), count.params[p]);
    statement.Execute();
    int64_t rows = 0;
    // The count arrives as text. A null value or no row at all gives 0.
    if (statement.Fetch()) rows = std::stoll(statement.Value(0).value_or("0"));
    statement.CloseCursor();
    return rows;
}

}  // namespace db
