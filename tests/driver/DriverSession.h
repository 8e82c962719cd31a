// Test-side access to the driver library through its C interface: the
// loaded driver, connections and statements as small RAII objects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/DriverLoader.h"
#include "driver/dbx_driver.h"

namespace velmora::test {

// The driver library as built, and the vendor client it is given.
std::string DriverPath();
// A library with the entry function that hands out something foreign.
std::string FakeDriverPath();
std::string VendorLib();

using Row = std::vector<std::optional<std::string>>;

// The outcome of one call: status and, on failure, the connection's text
// and the failure's kind.
struct Outcome {
    dbx_status status = DBX_OK;
    std::string text;
    int32_t kind = DBX_KIND_OTHER;
    bool Ok() const { return status == DBX_OK; }
};

class Statement;

class Connection {
public:
    explicit Connection(const dbx::LoadedDriver& driver);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const dbx_api& Api() const { return api_; }
    dbx_connection* Get() const { return conn_; }
    Outcome Last(dbx_status status) const;

    Outcome Set(int32_t option, int32_t value);
    Outcome Set(int32_t option, const std::string& value);
    Outcome Connect(const std::string& database, const std::string& user = "SYSDBA",
                    const std::string& password = "masterkey");
    Outcome Start(int32_t isolation = DBX_ISOLATION_READ_COMMITTED);
    Outcome Commit();
    Outcome Rollback();

    // Runs a statement with text parameters (nullopt = NULL).
    Outcome Execute(const std::string& sql, const Row& params = {}, int64_t* rows = nullptr);
    // Runs a select and reads every row; fails the test on an error.
    std::vector<Row> Query(const std::string& sql, const Row& params = {});
    // The single value of a one-row, one-column select.
    std::optional<std::string> Scalar(const std::string& sql, const Row& params = {});

private:
    const dbx_api& api_;
    dbx_connection* conn_ = nullptr;
};

class Statement {
public:
    Statement(Connection& connection, const std::string& sql);
    explicit Statement(Connection& connection, dbx_statement* adopted);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Outcome Prepared() const { return prepared_; }
    dbx_statement* Get() const { return stmt_; }
    Outcome Bind(const Row& params);
    Outcome Execute(int64_t* rows = nullptr);
    // nullopt at the end; a failure goes to *outcome.
    std::optional<Row> Next(Outcome* outcome = nullptr);
    std::vector<Row> All();

private:
    Connection& connection_;
    dbx_statement* stmt_ = nullptr;
    Outcome prepared_;
};

}  // namespace velmora::test
