// A prepared statement of a TSQLConnection: '?' parameters, execution and,
// for a select, its cursor. Move-only; releases the driver's statement on
// destruction.
//
// A statement keeps the driver session it was prepared on alive, so it never
// outlives the driver code it calls. Once its connection has closed, every
// call fails with the connection's closed-connection error.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/UniqueHandle.h"
#include "driver/dbx_driver.h"

namespace db {

class TDbxSession;

// Gives the driver's statement back through the session it was prepared on,
// and holds that session until then: the statement always goes first.
struct ReleaseStatement {
    std::shared_ptr<TDbxSession> session;
    void operator()(dbx_statement* stmt) const noexcept;
};

class TSQLStatement {
public:
    TSQLStatement() = default;

    bool Prepared() const { return static_cast<bool>(stmt_); }

    int ParamCount() const;
    // Sets parameter `index` (0-based) to the bytes given, or to NULL.
    void SetParam(int index, const std::optional<std::string>& bytes);

    // Runs the statement and returns the rows inserted, updated or deleted.
    // A select opens its cursor (0 rows affected).
    int64_t Execute();
    // Runs it without asking how many rows it touched: over a server the
    // count costs a round trip of its own.
    void ExecuteUncounted();

    int ColumnCount() const;
    dbx_column_info Column(int index) const;
    // Moves to the next row; false at the end (the cursor is then closed).
    bool Fetch();
    // The current row's value of column `index` as bytes; nullopt for NULL.
    std::optional<std::string> Value(int index) const;
    // The same bytes in the driver's buffer, valid until the next Fetch.
    std::optional<std::string_view> View(int index) const;
    // Closes an open cursor early; nothing when none is open.
    void CloseCursor();

private:
    // The execute, watched (it may wait on the server); `rows` may be null.
    void Run(int64_t* rows);
    friend class TSQLConnection;
    TSQLStatement(std::shared_ptr<TDbxSession> session, dbx_statement* stmt);
    // The session, once it is connected; shared with the connection, so
    // not part of this statement's state.
    TDbxSession& Session() const;

    base::UniqueHandle<dbx_statement*, ReleaseStatement> stmt_;
};

}  // namespace db
