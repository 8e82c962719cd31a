#include "db/DataSetProvider.h"

#include <algorithm>

#include "base/Text.h"
#include "db/DatabaseError.h"
#include "db/UpdateSql.h"

namespace db {
namespace {

// The apply's transaction: rolled back unless committed, also when the
// apply ends by an exception. The destructor never throws.
class ApplyTransaction {
public:
    explicit ApplyTransaction(TSQLConnection& connection)
        : connection_(connection), desc_(connection.TransactionDesc()) {
        // One already active belongs to someone else: work inside it.
        if (connection_.InTransaction()) return;
        connection_.StartTransaction(desc_);
        own_ = true;
    }
    ~ApplyTransaction() {
        if (!own_) return;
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
    void End(bool commit) {
        if (!own_) return;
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
    if (!dataSet_) throw EDatabaseError::Named(name_, "Missing DataSet property");
    return *dataSet_;
}

const std::vector<std::string>& TDataSetProvider::PrimaryKey(const std::string& table) {
    auto found = primaryKeys_.find(table);
    if (found != primaryKeys_.end()) return found->second;
    std::vector<std::string> key;
    if (!table.empty() && Query().SQLConnection())
        key = Query().SQLConnection()->PrimaryKeyColumns(table);
    return primaryKeys_.emplace(table, std::move(key)).first->second;
}

TDataPacket TDataSetProvider::GetRecords(const std::string& commandText,
                                         const TParamValues& params) {
    TSQLDataSet& query = Query();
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

TApplyResult TDataSetProvider::ApplyUpdates(const std::vector<TColumnDesc>& columns,
                                            const std::vector<TPendingChange>& changes,
                                            int maxErrors) {
    TSQLDataSet& query = Query();
    if (!query.SQLConnection())
        throw EDatabaseError::Named(query.Name(), "Missing SQLConnection property");
    TSQLConnection& connection = *query.SQLConnection();
    std::string table = sql::TableFromSelect(query.CommandText);
    if (table.empty()) throw EDatabaseError::Named(name_, "Unable to find a table to update");

    TApplyResult result;
    result.written.assign(changes.size(), false);
    ApplyTransaction transaction(connection);
    char quote = connection.QuoteChar();
    bool stop = false;
    for (size_t i = 0; i < changes.size() && !stop; ++i) {
        bool tooMany = false;
        try {
            sql::TStatementText statement = sql::ChangeStatement(table, columns, changes[i], quote);
            if (!statement.text.empty()) {
                if (OnExecute) OnExecute(statement);
                TSQLStatement& prepared = query.Statement(statement.text);
                for (size_t p = 0; p < statement.params.size(); ++p)
                    prepared.SetParam(static_cast<int>(p), statement.params[p]);
                // An insert's row count tells nothing: it is not asked for.
                if (changes[i].kind == ukInsert) {
                    prepared.ExecuteUncounted();
                } else {
                    int64_t rows = prepared.Execute();
                    if (rows == 0)
                        throw EDatabaseError("Record not found or changed by another user");
                    if (rows > 1) {
                        tooMany = true;
                        throw EDatabaseError("Update affected more than 1 record.");
                    }
                }
            }
            result.written[i] = true;
        } catch (const Exception& e) {
            if (result.errorCount++ == 0) {
                result.failedChange = static_cast<int>(i);
                result.message = e.Message();
            }
            stop = tooMany || (maxErrors >= 0 && result.errorCount > maxErrors);
        }
        // More than one row touched: undone at once. A failure to roll back
        // is the apply's own and ends it.
        if (tooMany) transaction.Rollback();
    }
    if (stop) {
        transaction.Rollback();
        result.rolledBack = true;
        result.written.assign(changes.size(), false);
    } else {
        transaction.Commit();
    }
    return result;
}

}  // namespace db
