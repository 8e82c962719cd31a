// The C interface: the entry function and the function table. Every call
// is guarded: failures become a status and, where a connection is at hand,
// the text error_message() reads; no exception leaves this file.
#include <chrono>
#include <cstring>
#include <memory>
#include <new>

#include "driver/Connection.h"
#include "driver/DriverError.h"
#include "driver/Statement.h"
#include "driver/Trace.h"
#include "driver/dbx_driver.h"

// Derives from the public struct, so the pointer handed to callers is the object itself and
// static_cast gets back to it in DriverRelease and ConnectionCreate. The client is held by
// shared_ptr because each connection takes its own share: releasing the driver drops only the
// driver's.
struct DriverObject : dbx_driver {
    // A driver of this interface, with the client library `vendor_lib`
    // loaded (or not: see client->Loaded()).
    explicit DriverObject(const char* vendor_lib);
    std::shared_ptr<const isc::Client> client;
};

struct dbx_connection : dbx::Connection {
    using dbx::Connection::Connection;
    dbx::Trace trace;
};

struct dbx_statement : dbx::Statement {
    dbx_statement(dbx_connection& connection, const char* sql, bool trim_char)
        : dbx::Statement(connection, sql, trim_char) {
        if (!connection.trace.On()) return;
        traced.number = connection.trace.NextStatement();
        traced.sql = sql;
        traced.params.resize(static_cast<size_t>(ParamCount()));
    }
    // Kept only while the connection traces.
    dbx::TracedStatement traced;
};

namespace {

// Gives one row per key column, in key order, and no rows for a table without a primary key. The
// constraint names its index and the index segments name the columns. The parameter is compared
// with the name as the catalogue stores it, so case matters.
const char kPrimaryKeyQuery[] =
    "select s.rdb$field_name from rdb$relation_constraints c"
    " join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name"
    " where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY'"
    " order by s.rdb$field_position";

// Keeps what error_message() and error_kind() report for a failure with
// `status`. Copying the text may itself run out of memory: then the text is
// left empty and the failure reported as that.
dbx_status Record(dbx::LastFailure* errors, dbx_status status, const char* text,
                  dbx_error_kind kind) noexcept {
    // With no record to write to, as when no connection exists yet, the status is all the caller
    // learns.
    if (!errors) return status;
    errors->kind = kind;
    try {
        errors->text = text;
    } catch (...) {
        errors->text.clear();
        return DBX_ERR_NO_MEMORY;
    }
    return status;
}

// Runs `work`, turning every failure into a status; the text and kind go
// to `errors` when there is somewhere to keep them.
template <typename Work>
dbx_status Guard(dbx::LastFailure* errors, Work&& work) noexcept {
    // DriverError and bad_alloc both derive from std::exception, so their handlers must come
    // before it, or a DriverError would lose its own status and kind. The function is noexcept:
    // whatever slipped past the last handler would end the process. Success does not clear the
    // record, so a caller should read it only after a failed call.
    try {
        work();
        return DBX_OK;
    } catch (const dbx::DriverError& error) {
        return Record(errors, error.Status(), error.Text().c_str(), error.Kind());
    } catch (const std::bad_alloc&) {
        return Record(errors, DBX_ERR_NO_MEMORY, "Out of memory", DBX_KIND_OTHER);
    } catch (const std::exception& error) {
        return Record(errors, DBX_ERR_DATABASE, error.what(), DBX_KIND_OTHER);
    } catch (...) {
        return Record(errors, DBX_ERR_DATABASE, "Unexpected failure in the driver", DBX_KIND_OTHER);
    }
}

dbx::LastFailure* ErrorsOf(dbx_connection* conn) {
    return conn ? &conn->Failure() : nullptr;
}
// Statements have no record of their own. Their failures go to the owning connection, which is why
// error_message() takes a connection. For a statement without an owner only the status is
// returned.
dbx::LastFailure* ErrorsOf(dbx_statement* stmt) {
    return stmt && stmt->Owner() ? &stmt->Owner()->Failure() : nullptr;
}

dbx::Trace* TraceOf(dbx_connection* conn) {
    return &conn->trace;
}
dbx::Trace* TraceOf(dbx_statement* stmt) {
    return stmt->Owner() ? &static_cast<dbx_connection*>(stmt->Owner())->trace : nullptr;
}
bool Tracing(dbx_statement& stmt) {
    const dbx::Trace* trace = TraceOf(&stmt);
    return trace && trace->On();
}

// Runs `work` on the object as one call of the C interface. While the
// connection traces, the call's line goes to the trace: `describe(ok)`,
// with the failure and the call's time (no line when it gives "").
template <typename Object, typename Describe, typename Work>
dbx_status Traced(Object* object, Describe&& describe, Work&& work) noexcept {
    if (!object) return DBX_ERR_INVALID_HANDLE;
    dbx::Trace* trace = TraceOf(object);
    if (!trace || !trace->On()) return Guard(ErrorsOf(object), [&] { work(*object); });
    const auto started = std::chrono::steady_clock::now();
    const dbx_status status = Guard(ErrorsOf(object), [&] { work(*object); });
    const auto took = std::chrono::steady_clock::now() - started;
    try {
        trace->Call(describe(status == DBX_OK), status, ErrorsOf(object), took);
    } catch (...) {
        // Out of memory: the line is dropped, the outcome stays.
    }
    return status;
}

// A call traced only when it fails, named `name`.
template <typename Object, typename Work>
dbx_status Call(Object* object, const char* name, Work&& work) noexcept {
    return Traced(
        object, [&](bool ok) { return ok ? std::string() : std::string(name); }, work);
}

// The end of a traced cursor's rows.
void TraceRowsEnd(dbx_statement& s) noexcept {
    if (!Tracing(s)) return;
    try {
        const std::string line = s.traced.RowsEnd();
        if (!line.empty()) TraceOf(&s)->Write(line);
    } catch (...) {
    }
}

std::string ExecuteEvent(const dbx_statement& s, bool ok, const int64_t* rows) {
    std::string text = "execute " + s.traced.Text();
    if (!ok) return text;
    if (s.ColumnCount() > 0) return text + " -> cursor open";
    if (!rows) return text + dbx::Done(true);
    return text.append(" -> ").append(std::to_string(*rows)).append(" rows touched");
}

// "<what> transaction <id>".
std::string TransactionEvent(const char* what, uint32_t id) {
    return std::string(what).append(" transaction ").append(std::to_string(id));
}

// Throws, so it may be used only inside Guard or Call. Callers test a pointer before they write
// through it.
void Require(const void* pointer) {
    if (!pointer) throw dbx::DriverError(DBX_ERR_INVALID_PARAMETER, "A required argument is null");
}

// The cast holds only for objects made by the entry function below, the one place that hands them
// out. Null is harmless, as delete ignores it.
void DBX_CALL DriverRelease(dbx_driver* driver) {
    delete static_cast<DriverObject*>(driver);
}

dbx_status DBX_CALL ConnectionCreate(dbx_driver* driver, dbx_connection** out) {
    if (!driver || !out) return DBX_ERR_INVALID_PARAMETER;
    *out = nullptr;
    // There is no connection yet to hold a text, hence the null record. When construction throws,
    // the assignment never happens and *out stays null.
    return Guard(nullptr,
                 [&] { *out = new dbx_connection(static_cast<DriverObject*>(driver)->client); });
}

void DBX_CALL ConnectionRelease(dbx_connection* conn) {
    delete conn;
}

// Works without Call, so reading a failure cannot replace it. *length gets the full size without
// the terminator even when the buffer is too small: a text of 300 bytes with a capacity of 256
// copies 255 bytes and a zero and still reports 300, so the caller can see the cut and ask again.
dbx_status DBX_CALL ErrorMessage(dbx_connection* conn, char* buffer, int32_t capacity,
                                 int32_t* length) {
    if (!conn) return DBX_ERR_INVALID_HANDLE;
    const std::string& text = conn->Failure().text;
    if (length) *length = static_cast<int32_t>(text.size());
    // The capacity test keeps capacity - 1 from going negative, which as a size_t would be huge. A
    // null buffer asks for the length alone.
    if (buffer && capacity > 0) {
        const size_t size = std::min(text.size(), static_cast<size_t>(capacity - 1));
        std::memcpy(buffer, text.data(), size);
        buffer[size] = 0;
    }
    return DBX_OK;
}

dbx_status DBX_CALL ErrorKind(dbx_connection* conn, int32_t* kind) {
    if (!conn) return DBX_ERR_INVALID_HANDLE;
    // Returned directly instead of thrown through Require, so that a bad argument here leaves the
    // recorded failure as it was.
    if (!kind) return DBX_ERR_INVALID_PARAMETER;
    *kind = conn->Failure().kind;
    return DBX_OK;
}

dbx_status DBX_CALL SetOptionInt(dbx_connection* conn, int32_t option, int32_t value) {
    return Call(conn, "set option", [&](dbx::Connection& c) { c.SetOption(option, value); });
}

dbx_status DBX_CALL SetOptionText(dbx_connection* conn, int32_t option, const char* value) {
    return Call(conn, "set option", [&](dbx::Connection& c) { c.SetOption(option, value); });
}

dbx_status DBX_CALL Connect(dbx_connection* conn, const char* database, const char* user,
                            const char* password) {
    // The trace's file comes with the connect's parameters.
    if (conn && !conn->Connected()) conn->trace.Begin(conn->Settings());
    return Traced(
        conn,
        [&](bool ok) {
            return dbx::ConnectEvent(conn->Settings(), conn->trace.Reconnect(), database, user) +
                   dbx::Done(ok);
        },
        [&](dbx::Connection& c) {
            Require(database);
            c.Connect(database, user ? user : "", password ? password : "");
        });
}

dbx_status DBX_CALL Disconnect(dbx_connection* conn) {
    return Traced(
        conn, [](bool ok) { return "disconnect" + dbx::Done(ok); },
        [&](dbx::Connection& c) { c.Disconnect(); });
}

dbx_status DBX_CALL QuoteChar(dbx_connection* conn, char* quote) {
    return Call(conn, "quote char", [&](dbx::Connection& c) {
        Require(quote);
        *quote = c.QuoteChar();
    });
}

dbx_status DBX_CALL TransactionSupport(dbx_connection* conn, int32_t* supported,
                                       int32_t* multiple) {
    return Call(conn, "transaction support", [&](dbx::Connection&) {
        Require(supported);
        Require(multiple);
        *supported = 1;
        *multiple = 0;
    });
}

dbx_status DBX_CALL TransactionStart(dbx_connection* conn, uint32_t id, int32_t isolation) {
    return Traced(
        conn,
        [&](bool ok) {
            return TransactionEvent("start", id) + ", " + dbx::IsolationName(isolation) +
                   dbx::Done(ok);
        },
        [&](dbx::Connection& c) { c.StartTransaction(id, isolation); });
}

dbx_status DBX_CALL TransactionCommit(dbx_connection* conn, uint32_t id) {
    return Traced(
        conn, [&](bool ok) { return TransactionEvent("commit", id) + dbx::Done(ok); },
        [&](dbx::Connection& c) { c.Commit(id); });
}

dbx_status DBX_CALL TransactionRollback(dbx_connection* conn, uint32_t id) {
    return Traced(
        conn, [&](bool ok) { return TransactionEvent("rollback", id) + dbx::Done(ok); },
        [&](dbx::Connection& c) { c.Rollback(id); });
}

// Its statement's lines name it; a failed prepare has a line of its own.
dbx_status DBX_CALL StatementPrepare(dbx_connection* conn, const char* sql, dbx_statement** out) {
    return Traced(
        conn,
        [&](bool ok) { return ok ? std::string() : "prepare " + dbx::Quoted(sql ? sql : ""); },
        [&](dbx_connection& c) {
            Require(sql);
            Require(out);
            *out = nullptr;
            *out = new dbx_statement(c, sql, c.Settings().trim_char);
        });
}

void DBX_CALL StatementRelease(dbx_statement* stmt) {
    if (stmt) TraceRowsEnd(*stmt);
    delete stmt;
}

dbx_status DBX_CALL ParamCount(dbx_statement* stmt, int32_t* count) {
    return Call(stmt, "param count", [&](dbx::Statement& s) {
        Require(count);
        *count = s.ParamCount();
    });
}

dbx_status DBX_CALL ParamSetText(dbx_statement* stmt, int32_t index, const char* data,
                                 int32_t length) {
    return Call(stmt, "set param", [&](dbx_statement& s) {
        if (length < 0 || (length > 0 && !data))
            throw dbx::DriverError(DBX_ERR_INVALID_PARAMETER, "Invalid parameter value");
        const std::string_view value(length > 0 ? data : "", static_cast<size_t>(length));
        s.SetParam(index, value);
        if (Tracing(s)) s.traced.Param(index, std::string(value));
    });
}

dbx_status DBX_CALL ParamSetNull(dbx_statement* stmt, int32_t index) {
    return Call(stmt, "set param", [&](dbx_statement& s) {
        s.SetNull(index);
        if (Tracing(s)) s.traced.Param(index, std::nullopt);
    });
}

// A select's line tells its cursor opened; a later line tells its rows.
dbx_status DBX_CALL StatementExecute(dbx_statement* stmt, int64_t* rows_affected) {
    if (stmt) TraceRowsEnd(*stmt);
    return Traced(
        stmt, [&](bool ok) { return ExecuteEvent(*stmt, ok, rows_affected); },
        [&](dbx_statement& s) {
            const int64_t rows = s.Execute(rows_affected != nullptr);
            if (rows_affected) *rows_affected = rows;
            if (Tracing(s) && s.ColumnCount() > 0) s.traced.CursorOpened();
        });
}

dbx_status DBX_CALL ColumnCount(dbx_statement* stmt, int32_t* count) {
    return Call(stmt, "column count", [&](dbx::Statement& s) {
        Require(count);
        *count = s.ColumnCount();
    });
}

dbx_status DBX_CALL ColumnInfo(dbx_statement* stmt, int32_t index, dbx_column_info* info) {
    return Call(stmt, "column info", [&](dbx::Statement& s) {
        Require(info);
        *info = s.ColumnInfo(index);
    });
}

dbx_status DBX_CALL Fetch(dbx_statement* stmt, int32_t* has_row) {
    return Call(stmt, "fetch", [&](dbx_statement& s) {
        Require(has_row);
        *has_row = 0;
        *has_row = s.Fetch() ? 1 : 0;
        if (*has_row) {
            s.traced.RowFetched();
        } else {
            TraceRowsEnd(s);
        }
    });
}

dbx_status DBX_CALL ColumnValue(dbx_statement* stmt, int32_t index, const char** data,
                                int32_t* length, int32_t* is_null) {
    return Call(stmt, "column value", [&](dbx::Statement& s) {
        Require(data);
        Require(length);
        Require(is_null);
        s.Value(index, data, length, is_null);
    });
}

dbx_status DBX_CALL CloseCursor(dbx_statement* stmt) {
    return Call(stmt, "close cursor", [&](dbx_statement& s) {
        TraceRowsEnd(s);
        s.CloseCursor();
    });
}

dbx_status DBX_CALL PrimaryKeyColumns(dbx_connection* conn, const char* table,
                                      dbx_statement** out) {
    return Traced(
        conn,
        [&](bool ok) {
            return ok ? ExecuteEvent(**out, true, nullptr)
                      : "key lookup " + dbx::Quoted(table ? table : "");
        },
        [&](dbx_connection& c) {
            Require(table);
            Require(out);
            *out = nullptr;
            auto statement = std::make_unique<dbx_statement>(c, kPrimaryKeyQuery, true);
            statement->SetParam(0, table);
            statement->KeepTransactionForNext();
            statement->Execute();
            if (c.trace.On()) {
                statement->traced.Param(0, std::string(table));
                statement->traced.CursorOpened();
            }
            *out = statement.release();
        });
}

// On another thread than the call it cancels: touches nothing but the
// attachment's handle, and no failure record.
dbx_status DBX_CALL Cancel(dbx_connection* conn, int32_t force) {
    if (!conn) return DBX_ERR_INVALID_HANDLE;
    conn->trace.Write(force ? "connection cut (cancel with force)" : "cancel asked");
    return conn->Cancel(force != 0) ? DBX_OK : DBX_ERR_NOT_SUPPORTED;
}

// Filled by position, so the order must match dbx_api exactly. LoadedDriver::Load refuses a table
// whose size is smaller than its own dbx_api but cannot notice swapped entries of the same type.
const dbx_api kApi = {
    sizeof(dbx_api),
    DriverRelease,
    ConnectionCreate,
    ConnectionRelease,
    ErrorMessage,
    SetOptionInt,
    SetOptionText,
    Connect,
    Disconnect,
    QuoteChar,
    TransactionSupport,
    TransactionStart,
    TransactionCommit,
    TransactionRollback,
    StatementPrepare,
    StatementRelease,
    ParamCount,
    ParamSetText,
    ParamSetNull,
    StatementExecute,
    ColumnCount,
    ColumnInfo,
    Fetch,
    ColumnValue,
    CloseCursor,
    PrimaryKeyColumns,
    ErrorKind,
    Cancel,
};

}  // namespace

// Sets the magic word, version and table that LoadedDriver::Load checks before it accepts the
// object. The client object exists even when its library did not load, so the entry function has
// to ask Loaded().
DriverObject::DriverObject(const char* vendor_lib)
    : dbx_driver{DBX_MAGIC, DBX_INTERFACE_VERSION, &kApi},
      client(std::make_shared<const isc::Client>(vendor_lib)) {}

#if defined(_WIN32)
#define DBX_EXPORT
#else
#define DBX_EXPORT __attribute__((visibility("default")))
#endif

// The loader finds this function by name, so it needs C linkage and must be exported.
extern "C" DBX_EXPORT dbx_status DBX_CALL getSQLDriverINTERBASE(const char* vendor_lib,
                                                                const char* error_resource_file,
                                                                dbx_driver** out_driver) {
    (void)error_resource_file;  // every text comes from the driver or the database
    if (!vendor_lib || !out_driver) return DBX_ERR_INVALID_PARAMETER;
    *out_driver = nullptr;
    return Guard(nullptr, [&] {
        auto driver = std::make_unique<DriverObject>(vendor_lib);
        // The unique_ptr destroys the driver on this path, and *out_driver stays null.
        if (!driver->client->Loaded()) throw dbx::DriverError(DBX_ERR_CLIENT_LIBRARY, "");
        *out_driver = driver.release();
    });
}
