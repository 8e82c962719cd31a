/*
 * Runs a dataset's SQL text on its connection and gathers the whole result in a data packet. Fetch
 * gets a prepared statement from a cache keyed by the SQL text, binds the parameters, executes,
 * then copies column descriptions and rows until the cursor is exhausted. The cached statements
 * belong to the connection's session, so the connection calls back through ConnectChange to have
 * them dropped before it releases that session.
 */
#include "db/SQLDataSet.h"

#include "db/DatabaseError.h"

namespace db {
namespace {

TFieldType FieldTypeOf(int32_t type) {
    switch (type) {
        case DBX_TYPE_STRING:
            return TFieldType::ftString;
        case DBX_TYPE_INTEGER:
            return TFieldType::ftInteger;
        case DBX_TYPE_FLOAT:
            return TFieldType::ftFloat;
        case DBX_TYPE_NUMERIC:
            return TFieldType::ftBCD;
        case DBX_TYPE_DATE:
            return TFieldType::ftDate;
        case DBX_TYPE_TIME:
            return TFieldType::ftTime;
        case DBX_TYPE_TIMESTAMP:
            return TFieldType::ftDateTime;
        case DBX_TYPE_BLOB:
            return TFieldType::ftBlob;
        case DBX_TYPE_BOOLEAN:
            return TFieldType::ftBoolean;
        default:
            return TFieldType::ftUnknown;
    }
}

// Prepared statements kept per dataset; past this many (changes of many
// different shapes) the cache starts afresh.
constexpr size_t kMaxStatements = 32;

// Closes a select's cursor however the fetch ends.
class CursorGuard {
public:
    explicit CursorGuard(TSQLStatement& statement) : statement_(statement) {}
    // A failing close is swallowed: an exception leaving a destructor, perhaps while another is
    // already unwinding, would end the program.
    ~CursorGuard() {
        try {
            statement_.CloseCursor();
        } catch (...) {
        }
    }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    TSQLStatement& statement_;
};

}  // namespace

TSQLDataSet::TSQLDataSet(std::string name) : TDataSet(std::move(name)) {}

TSQLDataSet::~TSQLDataSet() {
    // The connection keeps a plain pointer to this dataset and would otherwise call ConnectChange
    // on a destroyed object.
    if (connection_) connection_->UnRegisterClient(this);
}

void TSQLDataSet::SetSQLConnection(TSQLConnection* connection) {
    if (connection == connection_) return;
    Close();
    statements_.clear();
    if (connection_) connection_->UnRegisterClient(this);
    connection_ = connection;
    if (connection_) connection_->RegisterClient(this);
}

TSQLConnection& TSQLDataSet::Connection() const {
    if (!connection_) Error("Missing SQLConnection property");
    return *connection_;
}

void TSQLDataSet::ConnectChange(bool connected) {
    if (connected) return;
    Close();
    statements_.clear();  // they belong to the session that goes
}

TSQLStatement& TSQLDataSet::Statement(const std::string& sql) {
    // A connection that a call found lost connects again first, as a
    // transaction's start does; the statements of the lost one go with it.
    if (!Connection().Connected()) Connection().Open();
    // Looked up only after the reopen: Open can call ConnectChange(false) on this dataset, which
    // empties the map and would leave an earlier iterator dangling.
    auto found = statements_.find(sql);
    if (found != statements_.end() && found->second.Prepared()) return found->second;
    TSQLStatement statement = Connection().Prepare(sql);
    // Comes after the prepare, so a failed one leaves the cache intact. With 32 texts held, a 33rd
    // leaves only itself; references returned earlier become invalid.
    if (statements_.size() >= kMaxStatements) statements_.clear();
    return statements_.insert_or_assign(sql, std::move(statement)).first->second;
}

TDataPacket TSQLDataSet::Fetch() {
    if (CommandText.empty()) Error("No SQL statement available");
    TSQLStatement& statement = Statement(CommandText);
    if (statement.ParamCount() != static_cast<int>(Params.size()))
        Error("Wrong number of parameters for the query");
    for (size_t i = 0; i < Params.size(); ++i) statement.SetParam(static_cast<int>(i), Params[i]);

    TDataPacket packet;
    statement.Execute();
    // Made once Execute has succeeded; from here an exception while reading columns or rows still
    // closes the cursor of the cached statement.
    CursorGuard guard(statement);
    int count = statement.ColumnCount();
    for (int i = 0; i < count; ++i) {
        dbx_column_info info = statement.Column(i);
        packet.columns.push_back(
            TColumnDesc{info.name, FieldTypeOf(info.type), info.size, info.nullable != 0});
    }
    packet.rows = TRowStore(static_cast<size_t>(count));
    while (statement.Fetch()) {
        const size_t row = packet.rows.Append();
        for (int i = 0; i < count; ++i)
            packet.rows.Assign(row, static_cast<size_t>(i), statement.View(i));
    }
    // The parameter is read as hexadecimal: "409" gives 1033.
    packet.lcid = static_cast<int>(Connection().LocaleCode());
    return packet;
}

}  // namespace db
