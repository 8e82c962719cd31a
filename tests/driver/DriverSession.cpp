#include "DriverSession.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "driver/isc/Handles.h"
#include "driver/isc/IscClient.h"
#include "driver/isc/ParameterBuffer.h"

namespace dbxtest {

namespace {

// Under Wine the build's Unix paths are reached through drive Z:.
std::string Native(const std::string& path) {
#ifdef _WIN32
    std::string windows = "Z:" + path;
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
#else
    return path;
#endif
}

}  // namespace

std::string DriverPath() {
    return Native(DBX_TEST_DRIVER_PATH);
}

std::string VendorLib() {
#ifdef _WIN32
    return "gds32.dll";
#else
    return "libfbclient.so.2";
#endif
}

// The client library runs natively (through the bridge under Wine), so
// database paths stay Unix paths.
std::string ScratchPath(const std::string& name) {
    return std::string(DBX_TEST_SCRATCH_DIR) + "/" + name;
}

Connection::Connection(const dbx::LoadedDriver& driver) : api_(driver.Api()) {
    EXPECT_EQ(api_.connection_create(driver.Driver(), &conn_), DBX_OK);
}

Connection::~Connection() {
    if (conn_) api_.connection_release(conn_);
}

Outcome Connection::Last(dbx_status status) const {
    Outcome outcome{status, {}};
    if (status == DBX_OK) return outcome;
    int32_t length = 0;
    api_.error_message(conn_, nullptr, 0, &length);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    api_.error_message(conn_, text.data(), length + 1, &length);
    text.resize(static_cast<size_t>(length));
    outcome.text = text;
    return outcome;
}

Outcome Connection::Set(int32_t option, int32_t value) {
    return Last(api_.set_option_int(conn_, option, value));
}

Outcome Connection::Set(int32_t option, const std::string& value) {
    return Last(api_.set_option_text(conn_, option, value.c_str()));
}

Outcome Connection::Connect(const std::string& database, const std::string& user,
                            const std::string& password) {
    return Last(api_.connect(conn_, database.c_str(), user.c_str(), password.c_str()));
}

Outcome Connection::Start(int32_t isolation) {
    return Last(api_.transaction_start(conn_, 1, isolation));
}
Outcome Connection::Commit() {
    return Last(api_.transaction_commit(conn_, 1));
}
Outcome Connection::Rollback() {
    return Last(api_.transaction_rollback(conn_, 1));
}

Outcome Connection::Execute(const std::string& sql, const Row& params, int64_t* rows) {
    Statement statement(*this, sql);
    if (!statement.Prepared().Ok()) return statement.Prepared();
    const Outcome bound = statement.Bind(params);
    if (!bound.Ok()) return bound;
    return statement.Execute(rows);
}

std::vector<Row> Connection::Query(const std::string& sql, const Row& params) {
    Statement statement(*this, sql);
    EXPECT_TRUE(statement.Prepared().Ok()) << statement.Prepared().text;
    if (!statement.Prepared().Ok()) return {};
    EXPECT_TRUE(statement.Bind(params).Ok());
    const Outcome executed = statement.Execute();
    EXPECT_TRUE(executed.Ok()) << executed.text;
    if (!executed.Ok()) return {};
    return statement.All();
}

std::optional<std::string> Connection::Scalar(const std::string& sql, const Row& params) {
    const auto rows = Query(sql, params);
    EXPECT_EQ(rows.size(), 1u) << sql;
    if (rows.size() != 1 || rows[0].empty()) return std::nullopt;
    return rows[0][0];
}

Statement::Statement(Connection& connection, const std::string& sql) : connection_(connection) {
    prepared_ =
        connection.Last(connection.Api().statement_prepare(connection.Get(), sql.c_str(), &stmt_));
}

Statement::Statement(Connection& connection, dbx_statement* adopted)
    : connection_(connection), stmt_(adopted) {}

Statement::~Statement() {
    if (stmt_) connection_.Api().statement_release(stmt_);
}

Outcome Statement::Bind(const Row& params) {
    const dbx_api& api = connection_.Api();
    for (size_t i = 0; i < params.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const dbx_status status = params[i]
                                      ? api.param_set_text(stmt_, index, params[i]->data(),
                                                           static_cast<int32_t>(params[i]->size()))
                                      : api.param_set_null(stmt_, index);
        if (status != DBX_OK) return connection_.Last(status);
    }
    return {};
}

Outcome Statement::Execute(int64_t* rows) {
    int64_t affected = 0;
    const Outcome outcome = connection_.Last(connection_.Api().statement_execute(stmt_, &affected));
    if (rows) *rows = affected;
    return outcome;
}

std::optional<Row> Statement::Next(Outcome* outcome) {
    const dbx_api& api = connection_.Api();
    int32_t has_row = 0;
    const Outcome fetched = connection_.Last(api.fetch(stmt_, &has_row));
    if (outcome) *outcome = fetched;
    if (!fetched.Ok() || !has_row) return std::nullopt;
    int32_t count = 0;
    api.column_count(stmt_, &count);
    Row row;
    for (int32_t i = 0; i < count; ++i) {
        const char* data = nullptr;
        int32_t length = 0;
        int32_t is_null = 0;
        const Outcome read = connection_.Last(api.column_value(stmt_, i, &data, &length, &is_null));
        if (!read.Ok()) {
            if (outcome) *outcome = read;
            return std::nullopt;
        }
        if (is_null) {
            row.emplace_back(std::nullopt);
        } else {
            row.emplace_back(std::string(data, static_cast<size_t>(length)));
        }
    }
    return row;
}

std::vector<Row> Statement::All() {
    std::vector<Row> rows;
    Outcome outcome;
    while (auto row = Next(&outcome)) rows.push_back(std::move(*row));
    EXPECT_TRUE(outcome.Ok()) << outcome.text;
    return rows;
}

namespace {

void Create(const std::string& path, const std::vector<std::string>& ddl) {
    isc::Client client(VendorLib());
    if (!client.Loaded()) {
        ADD_FAILURE() << client.Error();
        return;
    }
    const auto& api = client.Api();
    isc::ParameterBuffer dpb(isc::isc_dpb_version1);
    (void)dpb.Add(isc::isc_dpb_user_name, "SYSDBA");
    dpb.Add(isc::isc_dpb_page_size, 8192);
    dpb.Add(isc::isc_dpb_sql_dialect, 3);
    (void)dpb.Add(isc::isc_dpb_config, "Providers=Engine12");
    isc::Attachment attachment(api);
    isc::StatusVector status{};
    api.create_database(status, static_cast<uint16_t>(path.size()), path.data(), attachment.Out(),
                        static_cast<uint16_t>(dpb.Length()), dpb.Data(), 3);
    ASSERT_FALSE(isc::Failed(status)) << client.Interpret(status);
    for (const std::string& statement : ddl) {
        isc::Transaction transaction(api);
        struct {
            isc::Handle* database;
            int32_t length;
            const char* tpb;
        } block{attachment.Out(), 0, nullptr};
        api.start_multiple(status, transaction.Out(), 1, &block);
        ASSERT_FALSE(isc::Failed(status)) << client.Interpret(status);
        api.dsql_execute_immediate(status, attachment.Out(), transaction.Out(),
                                   static_cast<uint16_t>(statement.size()), statement.data(), 3,
                                   nullptr);
        ASSERT_FALSE(isc::Failed(status)) << statement << ": " << client.Interpret(status);
        api.commit_transaction(status, transaction.Out());
        ASSERT_FALSE(isc::Failed(status)) << client.Interpret(status);
    }
}

}  // namespace

ScratchDatabase::ScratchDatabase(const std::string& name, const std::vector<std::string>& ddl)
    : path_(ScratchPath(name + ".fdb")) {
    std::remove(Native(path_).c_str());
    Create(path_, ddl);
}

ScratchDatabase::~ScratchDatabase() {
    std::remove(Native(path_).c_str());
}

}  // namespace dbxtest
