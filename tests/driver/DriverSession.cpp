/*
 * Wraps the driver's C function table in objects that own their handles, and turns status codes
 * into Outcome values. Connection::Last is the shared path for this: statements also report
 * through their connection, because the error text and kind are read from it. A Statement keeps a
 * reference to its Connection, so it must be destroyed first. Query and Execute each run a
 * short-lived Statement through prepare, bind and execute, and Query then fetches the rows.
 */
#include "DriverSession.h"

#include <gtest/gtest.h>

#include "tests/support/FbTestDatabase.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {

std::string DriverPath() {
    return LocalPathOf(DBX_TEST_DRIVER_PATH);
}

std::string FakeDriverPath() {
    return LocalPathOf(DBX_TEST_FAKE_DRIVER_PATH);
}

std::string VendorLib() {
    return FbClientLibrary();
}

// api_ is a reference, so the function table must outlive the connection. A failed creation is
// recorded as a test failure without stopping; the destructor skips a handle that is still null.
Connection::Connection(const dbx::LoadedDriver& driver) : api_(driver.Api()) {
    EXPECT_EQ(api_.connection_create(driver.Driver(), &conn_), DBX_OK);
}

Connection::~Connection() {
    if (conn_) api_.connection_release(conn_);
}

Outcome Connection::Last(dbx_status status) const {
    Outcome outcome{status, {}, DBX_KIND_OTHER};
    if (status == DBX_OK) return outcome;
    int32_t length = 0;
    // The first call has no buffer and only asks for the length. A length of 12 then gives a
    // buffer of 13 bytes, with room for the terminator, which the resize drops again.
    api_.error_message(conn_, nullptr, 0, &length);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    api_.error_message(conn_, text.data(), length + 1, &length);
    text.resize(static_cast<size_t>(length));
    outcome.text = text;
    EXPECT_EQ(api_.error_kind(conn_, &outcome.kind), DBX_OK);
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

// When preparing or binding fails, that outcome is returned at once and *rows is left untouched.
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
    // EXPECT_TRUE records a failure but does not leave the function, so the explicit return is
    // needed here and after executing.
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
    // nullopt can mean a NULL value or a result that is not a single row; the latter has already
    // failed the test above. Of several columns, the first is returned.
    if (rows.size() != 1 || rows[0].empty()) return std::nullopt;
    return rows[0][0];
}

// A constructor cannot return the outcome, so it is kept for Prepared(), which callers check
// before binding.
Statement::Statement(Connection& connection, const std::string& sql) : connection_(connection) {
    prepared_ =
        connection.Last(connection.Api().statement_prepare(connection.Get(), sql.c_str(), &stmt_));
}

// Takes ownership: the destructor releases the adopted handle, so the caller must not release it
// too. Prepared() reports success here, as prepared_ keeps its default.
Statement::Statement(Connection& connection, dbx_statement* adopted)
    : connection_(connection), stmt_(adopted) {}

Statement::~Statement() {
    if (stmt_) connection_.Api().statement_release(stmt_);
}

// Parameter indexes start at 0, and binding stops at the first failure. An empty string is bound
// as text of length 0, distinct from nullopt, which is bound as NULL.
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
    // Written on failure too, where it is 0 unless the driver set it.
    if (rows) *rows = affected;
    return outcome;
}

// An empty result means either the end of the rows or a failure; only *outcome tells them apart,
// being OK at the end.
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
            // Replaces the successful fetch outcome already stored, so the failed column is
            // reported and the partly read row is dropped.
            if (outcome) *outcome = read;
            return std::nullopt;
        }
        if (is_null) {
            row.emplace_back(std::nullopt);
        } else {
            // Copies by length into the row, so zero bytes survive and the row does not depend on
            // the driver's buffer.
            row.emplace_back(std::string(data, static_cast<size_t>(length)));
        }
    }
    return row;
}

std::vector<Row> Statement::All() {
    std::vector<Row> rows;
    Outcome outcome;
    while (auto row = Next(&outcome)) rows.push_back(std::move(*row));
    // The outcome is that of the last Next call, the one that ended the loop. After a failure, the
    // rows read so far are still returned.
    EXPECT_TRUE(outcome.Ok()) << outcome.text;
    return rows;
}

}  // namespace velmora::test
