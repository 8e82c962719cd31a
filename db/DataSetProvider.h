// The provider of a query dataset: fetches for a client dataset and writes
// its pending changes back with statements of its own (UpdateSql.h), one
// per change, in one transaction on the query's connection.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db/Provider.h"
#include "db/SQLDataSet.h"
#include "db/UpdateSql.h"

namespace db {

enum TProviderOption : unsigned { poAllowCommandText = 1 };
using TProviderOptions = unsigned;

// How a stored row is found: only by all of its old values here.
enum TUpdateMode { upWhereAll };

class TDataSetProvider : public TCustomProvider {
public:
    explicit TDataSetProvider(std::string name);

    const std::string& Name() const { return name_; }
    TSQLDataSet* DataSet() const { return data_set_; }
    void SetDataSet(TSQLDataSet* dataSet) { data_set_ = dataSet; }
    TProviderOptions Options = 0;
    TUpdateMode UpdateMode = upWhereAll;
    // Called with each write statement just before it runs, for tracing; an
    // exception from it fails that change as the database's refusal would.
    std::function<void(const sql::TStatementText&)> OnExecute;

    // A supplied text needs poAllowCommandText. The default order is the
    // table's primary key when every key column is in the result.
    TDataPacket GetRecords(const std::string& commandText, const TParamValues& params) override;

    // The table is the one named after "from" in the query's select text.
    // An update or delete must touch exactly one row: none fails with
    // "Record not found or changed by another user", more than one with
    // "Update affected more than 1 record.". Where the rows found are
    // identical (a table without a key, every one of its columns tested),
    // the first of them is the one touched.
    TApplyResult ApplyUpdates(const std::vector<TColumnDesc>& columns,
                              const std::vector<TPendingChange>& changes, int maxErrors) override;
    int64_t CountRows(const std::vector<TColumnDesc>& columns, const TRowValues& values) override;

private:
    struct TChangeResult;
    // Writes one change; a database refusal is its outcome, not an exception.
    TChangeResult ApplyChange(TSQLDataSet& query, const std::string& table,
                              const std::vector<TColumnDesc>& columns, const TPendingChange& change,
                              char quote, bool firstRowOnly);
    TSQLDataSet& Query() const;
    // The query's connection and the table its select reads.
    TSQLConnection& Connection() const;
    std::string Table() const;
    const std::vector<std::string>& PrimaryKey(const std::string& table);
    // Whether rows that all of `columns` find alike are identical: the update
    // mode tests every column, the table has no key and `columns` are all of
    // its columns.
    bool FindsIdenticalRows(const std::string& table, const std::vector<TColumnDesc>& columns,
                            char quote);

    std::string name_;
    TSQLDataSet* data_set_ = nullptr;
    std::map<std::string, std::vector<std::string>> primary_keys_;
    std::map<std::string, std::vector<std::string>> table_columns_;
};

}  // namespace db
