// A prepared statement with '?' parameters (text or null, passed as bytes)
// and, for a select, its cursor and current row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/Sqlda.h"
#include "driver/dbx_driver.h"
#include "driver/isc/Handles.h"

namespace dbx {

class Connection;

class Statement {
public:
    // `trim_char` strips trailing blanks of CHAR values (the connection's
    // "Trim Char" option; always on for catalogue queries).
    Statement(Connection& connection, std::string_view sql, bool trim_char);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int32_t ParamCount() const { return params_.Used(); }
    void SetParam(int32_t index, std::string_view value);
    void SetNull(int32_t index);

    // Runs the statement; a select opens its cursor and returns 0. Without
    // `count_rows` the rows touched are not asked for (0 is returned).
    int64_t Execute(bool count_rows = true);
    // For catalogue lookups: a short transaction of its own is not
    // committed when the cursor ends but kept for the connection's next
    // statement (Connection::KeepForNext).
    void KeepTransactionForNext() { keep_transaction_ = true; }

    int32_t ColumnCount() const { return columns_.Used(); }
    dbx_column_info ColumnInfo(int32_t index) const;
    bool Fetch();
    // The current row's value; data stays valid until the next fetch.
    void Value(int32_t index, const char** data, int32_t* length, int32_t* is_null);
    void CloseCursor();

    // The connection is going away: give every handle back now.
    void Orphan() noexcept;
    // Where this statement's failures are recorded; nullptr once orphaned.
    Connection* Owner() const { return connection_; }

private:
    Connection& Live() const;
    void CheckColumn(int32_t index) const;
    void CheckParam(int32_t index) const;
    void Describe();
    // Points every parameter at its value, as text.
    void BindParams();
    int64_t RecordsAffected();
    void EndCursor();

    Connection* connection_;
    bool trim_char_;
    isc::StatementHandle handle_;
    int32_t type_ = 0;
    Sqlda columns_;
    Sqlda params_;
    std::vector<std::optional<std::string>> values_;
    std::vector<int16_t> param_nulls_;
    // A select run outside the client's transaction keeps its own until the
    // cursor closes.
    isc::Transaction own_transaction_;
    // Prepared outside the client's transaction: the short transaction the
    // prepare ran in, which the first execute goes on in, so that preparing
    // costs no transaction of its own.
    isc::Transaction prepare_transaction_;
    bool keep_transaction_ = false;
    bool cursor_open_ = false;
    bool has_row_ = false;
    std::vector<std::string> texts_;
    std::vector<bool> text_ready_;
};

}  // namespace dbx
