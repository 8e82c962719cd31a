/*
 * Prepares one SQL statement, runs it as often as asked and hands out a select's rows. The
 * constructor prepares and describes; after that the order is SetParam or SetNull for each
 * parameter, Execute, then Fetch and Value until Fetch returns false. Work runs in the client's
 * transaction when one is open, otherwise in a short one that passes from prepare_transaction_
 * through Execute to own_transaction_ and ends in EndCursor. The statement registers with its
 * connection, which can call Orphan to take the handles back; from then on Live throws.
 */
#include "driver/Statement.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "driver/Connection.h"
#include "driver/DriverError.h"
#include "driver/ValueText.h"

namespace dbx {

namespace {

// Reads a number from an information reply: two bytes of length, low byte first, then the number
// itself. The bytes 4 0 3 0 0 0 give length 4 and the value 3.
int32_t InfoNumber(const isc::ClientFunctions& api, const char* at) {
    const auto length = static_cast<int16_t>(api.vax_integer(at, 2));
    return api.vax_integer(at + 2, length);
}

// The source is a counted name without a closing zero. A negative length counts as 0 and a long
// name is cut: with length 70, 63 bytes are copied and the zero goes to index 63.
void CopyName(char (&target)[64], const char* source, int16_t length) {
    const size_t size = std::min<size_t>(static_cast<size_t>(std::max<int16_t>(length, 0)), 63);
    std::memcpy(target, source, size);
    target[size] = 0;
}

// The lowest bit of sqltype says whether the column may be null, so it is masked off before
// comparing. Whole-number types carry decimals through a negative scale: SQL_LONG with scale -2 is
// NUMERIC, with scale 0 INTEGER.
dbx_type TypeOf(const isc::XSQLVAR& var) {
    switch (var.sqltype & ~1) {
        case isc::SQL_TEXT:
        case isc::SQL_VARYING:
            return DBX_TYPE_STRING;
        case isc::SQL_SHORT:
        case isc::SQL_LONG:
        case isc::SQL_INT64:
            return var.sqlscale < 0 ? DBX_TYPE_NUMERIC : DBX_TYPE_INTEGER;
        case isc::SQL_FLOAT:
        case isc::SQL_DOUBLE:
        case isc::SQL_D_FLOAT:
            return DBX_TYPE_FLOAT;
        case isc::SQL_TYPE_DATE:
            return DBX_TYPE_DATE;
        case isc::SQL_TYPE_TIME:
            return DBX_TYPE_TIME;
        case isc::SQL_TIMESTAMP:
            return DBX_TYPE_TIMESTAMP;
        case isc::SQL_BLOB:
            return DBX_TYPE_BLOB;
        case isc::SQL_BOOLEAN:
            return DBX_TYPE_BOOLEAN;
    }
    return DBX_TYPE_UNKNOWN;
}

bool IsSelect(int32_t type) {
    return type == isc::isc_info_sql_stmt_select || type == isc::isc_info_sql_stmt_select_for_upd;
}

}  // namespace

Statement::Statement(Connection& connection, std::string_view sql, bool trim_char)
    : connection_(&connection), trim_char_(trim_char), handle_(connection.Api()) {
    // The prepare call takes the length in 16 bits; 65536 bytes would wrap to 0 in the cast below.
    if (sql.size() > 65535) throw DriverError(DBX_ERR_VALUE_TOO_LONG, "The statement is too long");
    const auto& api = connection.Api();
    isc::StatusVector status{};
    api.dsql_allocate_statement(status, connection.Database(), handle_.Out());
    connection.Check(status);

    // Preparing needs a transaction: the client's, or a short one that the
    // first execute then uses.
    isc::Transaction* transaction = connection.OpenTransaction();
    if (!transaction) {
        prepare_transaction_ = connection.BeginShort();
        transaction = &prepare_transaction_;
    }
    const auto dialect = static_cast<uint16_t>(connection.Settings().sql_dialect);
    api.dsql_prepare(status, transaction->Out(), handle_.Out(), static_cast<uint16_t>(sql.size()),
                     sql.data(), dialect, columns_.Get());
    connection.Check(status);

    const char request[] = {isc::isc_info_sql_stmt_type};
    char reply[16] = {};
    api.dsql_sql_info(status, handle_.Out(), sizeof request, request, sizeof reply, reply);
    connection.Check(status);
    // The reply is the item byte, then length and number as InfoNumber expects them. With another
    // first byte type_ stays 0, and Execute handles the statement as one without a cursor.
    if (reply[0] == isc::isc_info_sql_stmt_type) type_ = InfoNumber(api, reply + 1);
    Describe();
    // Registering comes last because a constructor that throws never gets its destructor run, so
    // nothing would unregister the statement.
    connection.Register(this);
}

Statement::~Statement() {
    // After Orphan the pointer is null and there is no connection left to tell.
    if (connection_) connection_->Unregister(this);
}

void Statement::Describe() {
    const auto& api = connection_->Api();
    isc::StatusVector status{};
    // The prepare had room for one entry, but sqld still reports how many columns there are. A
    // select of five columns gives Used 5 against Allocated 1, so the area grows to five and is
    // described again.
    if (columns_.Used() > columns_.Allocated()) {
        columns_.Resize(columns_.Used());
        api.dsql_describe(status, handle_.Out(), 1, columns_.Get());
        connection_->Check(status);
    }
    columns_.AllocateBuffers();
    texts_.assign(static_cast<size_t>(columns_.Used()), {});
    text_ready_.assign(static_cast<size_t>(columns_.Used()), false);

    // Parameters get the same two-step treatment, but no buffers: BindParams points them at the
    // strings in values_.
    api.dsql_describe_bind(status, handle_.Out(), 1, params_.Get());
    connection_->Check(status);
    if (params_.Used() > params_.Allocated()) {
        params_.Resize(params_.Used());
        api.dsql_describe_bind(status, handle_.Out(), 1, params_.Get());
        connection_->Check(status);
    }
    // An empty optional means "never set", which BindParams refuses; this differs from null and
    // from an empty string.
    values_.assign(static_cast<size_t>(params_.Used()), std::nullopt);
    param_nulls_.assign(static_cast<size_t>(params_.Used()), 0);
}

// Public methods that talk to the server come through here first. The private helpers use
// connection_ directly and rely on their caller having checked it.
Connection& Statement::Live() const {
    if (!connection_) throw DriverError(DBX_ERR_NOT_CONNECTED, "The connection is closed");
    return *connection_;
}

void Statement::CheckParam(int32_t index) const {
    if (index < 0 || index >= ParamCount())
        throw DriverError(DBX_ERR_INVALID_COLUMN,
                          "Parameter " + std::to_string(index) + " is out of range");
}

void Statement::CheckColumn(int32_t index) const {
    if (index < 0 || index >= ColumnCount())
        throw DriverError(DBX_ERR_INVALID_COLUMN,
                          "Column " + std::to_string(index) + " is out of range");
}

void Statement::SetParam(int32_t index, std::string_view value) {
    CheckParam(index);
    // The length later goes into sqllen, a signed 16-bit field, which ends at 32767.
    if (value.size() > 32767)
        throw DriverError(DBX_ERR_VALUE_TOO_LONG,
                          "The value of parameter " + std::to_string(index) + " is too long");
    // The statement keeps its own copy, so the caller's buffer may go at once. Execute does not
    // clear the values; a later run uses them again unless they are replaced.
    values_[static_cast<size_t>(index)] = std::string(value);
    param_nulls_[static_cast<size_t>(index)] = 0;
}

void Statement::SetNull(int32_t index) {
    CheckParam(index);
    // The empty string marks the parameter as set, so that BindParams accepts it; the indicator of
    // -1 is what makes it null.
    values_[static_cast<size_t>(index)] = std::string();
    param_nulls_[static_cast<size_t>(index)] = -1;
}

// Every parameter goes as text; the server converts it to the column's type.
// Text keeps the character set the server described, so the bytes arrive as
// they were given.
void Statement::BindParams() {
    // The pointers are set anew for each run, because SetParam replaces a string and its bytes may
    // then lie elsewhere.
    for (int i = 0; i < ParamCount(); ++i) {
        auto& value = values_[static_cast<size_t>(i)];
        if (!value)
            throw DriverError(DBX_ERR_PARAMETER_NOT_SET,
                              "Parameter " + std::to_string(i) + " has no value");
        isc::XSQLVAR& var = params_.Var(i);
        const int type = var.sqltype & ~1;
        // For a text parameter sqlsubtype holds the character set and must survive; for other
        // types it means something else and is cleared. On a second run the type already reads as
        // text, so the value from the first run stays.
        if (type != isc::SQL_TEXT && type != isc::SQL_VARYING) var.sqlsubtype = 0;
        var.sqltype = isc::SQL_TEXT | 1;
        var.sqlscale = 0;
        var.sqllen = static_cast<int16_t>(value->size());
        var.sqldata = value->data();
        var.sqlind = &param_nulls_[static_cast<size_t>(i)];
    }
}

int64_t Statement::Execute(bool count_rows) {
    Connection& connection = Live();
    // Ending the old cursor also settles its own transaction, which would otherwise be overwritten
    // further down.
    if (cursor_open_) EndCursor();
    // Binding comes before prepare_transaction_ is moved out, so a missing value leaves that
    // transaction in place for the next try.
    BindParams();

    isc::Transaction* transaction = connection.OpenTransaction();
    // The prepare's transaction, on the first execute; within the client's
    // transaction it is not needed (it did nothing but prepare).
    isc::Transaction own = std::move(prepare_transaction_);
    if (transaction) {
        own.Reset();
    } else {
        // From the second run on, the prepare's transaction is used up and a new short one is
        // begun.
        if (!own) own = connection.BeginShort();
        transaction = &own;
    }
    const auto& api = connection.Api();
    isc::StatusVector status{};
    const auto started = std::chrono::steady_clock::now();
    api.dsql_execute(status, transaction->Out(), handle_.Out(),
                     static_cast<uint16_t>(connection.Settings().sql_dialect),
                     ParamCount() > 0 ? params_.Get() : nullptr);
    connection.CheckExecute(status, std::chrono::steady_clock::now() - started);

    if (IsSelect(type_)) {
        // The rows are read within this transaction, so it must live as long as the cursor. In the
        // client's transaction `own` is empty here, and EndCursor then has nothing to commit.
        own_transaction_ = std::move(own);
        cursor_open_ = true;
        has_row_ = false;
        return 0;
    }
    const int64_t rows = count_rows ? RecordsAffected() : 0;
    // A statement without a cursor is finished now, so its short transaction is committed at once.
    // The client's transaction is left for the client to end.
    if (own) {
        api.commit_transaction(status, own.Out());
        connection.Check(status);
    }
    return rows;
}

// Adds up the inserted, updated and deleted rows of the last run. The reply is one item byte and
// two length bytes, then a series of counters, each with a code, a two-byte length and a number.
// With a length of 4 a counter takes 7 bytes; counters of 5 updates, 0 deletes and 2 inserts give
// 7. Other counters, such as rows selected, are stepped over.
int64_t Statement::RecordsAffected() {
    const auto& api = connection_->Api();
    const char request[] = {isc::isc_info_sql_records};
    char reply[64] = {};
    isc::StatusVector status{};
    api.dsql_sql_info(status, handle_.Out(), sizeof request, request, sizeof reply, reply);
    connection_->Check(status);
    if (reply[0] != isc::isc_info_sql_records) return 0;
    int64_t rows = 0;
    const char* at = reply + 3;
    const char* end = reply + sizeof reply;
    while (at + 3 <= end && *at != isc::isc_info_end) {
        const char item = *at;
        const auto length = static_cast<int16_t>(api.vax_integer(at + 1, 2));
        // A counter that would run past the reply ends the count with what has been added so far.
        if (at + 3 + length > end) break;
        const int32_t count = api.vax_integer(at + 3, length);
        if (item == isc::isc_info_req_insert_count || item == isc::isc_info_req_update_count ||
            item == isc::isc_info_req_delete_count)
            rows += count;
        at += 3 + length;
    }
    return rows;
}

// Works from the descriptions read at prepare time, so it needs neither a run nor a live
// connection. The name is the column's alias, and the size is sqllen as the server described it.
dbx_column_info Statement::ColumnInfo(int32_t index) const {
    CheckColumn(index);
    const isc::XSQLVAR& var = columns_.Var(index);
    dbx_column_info info{};
    CopyName(info.name, var.aliasname, var.aliasname_length);
    CopyName(info.table, var.relname, var.relname_length);
    info.type = TypeOf(var);
    info.size = var.sqllen;
    info.nullable = (var.sqltype & 1) ? 1 : 0;
    return info;
}

bool Statement::Fetch() {
    Connection& connection = Live();
    if (!cursor_open_) throw DriverError(DBX_ERR_NO_CURSOR, "No open result to fetch from");
    isc::StatusVector status{};
    const isc::Status result = connection.Api().dsql_fetch(
        status, handle_.Out(), static_cast<uint16_t>(connection.Settings().sql_dialect),
        columns_.Get());
    // The fetch has overwritten the column buffers, so texts converted from the previous row no
    // longer count, whatever the result was.
    std::fill(text_ready_.begin(), text_ready_.end(), false);
    if (result == isc::kFetchEnd) {
        // The end of the rows closes the cursor at once, and with it a short transaction. A
        // further Fetch then throws for want of a cursor.
        EndCursor();
        return false;
    }
    if (isc::Failed(status)) {
        // The row flag drops before the failure is reported, so Value cannot hand out a partly
        // filled buffer.
        has_row_ = false;
        connection.Check(status);
    }
    has_row_ = true;
    return true;
}

void Statement::Value(int32_t index, const char** data, int32_t* length, int32_t* is_null) {
    Live();
    CheckColumn(index);
    if (!has_row_) throw DriverError(DBX_ERR_NO_CURSOR, "There is no current row");
    const isc::XSQLVAR& var = columns_.Var(index);
    const auto at = static_cast<size_t>(index);
    // The indicator is looked at just for columns that may be null; a negative one means null. The
    // caller then still gets a valid pointer to an empty string.
    if ((var.sqltype & 1) && *var.sqlind < 0) {
        *data = "";
        *length = 0;
        *is_null = 1;
        return;
    }
    // Strings are handed out where the fetch put them: no copy a value.
    if (const auto bytes = TextInPlace(var, trim_char_)) {
        *data = bytes->data();
        *length = static_cast<int32_t>(bytes->size());
        *is_null = 0;
        return;
    }
    // Other types are converted on first request and kept in texts_ for the row, so asking again
    // returns the same bytes. The flag is set after the conversion succeeds; a type that cannot be
    // read throws each time.
    if (!text_ready_[at]) {
        if (!ValueText(var, trim_char_, texts_[at]))
            throw DriverError(DBX_ERR_UNSUPPORTED_TYPE,
                              "Column " +
                                  std::string(var.aliasname, static_cast<size_t>(std::max<int16_t>(
                                                                 var.aliasname_length, 0))) +
                                  " has a type this driver cannot read (BLOB or array)");
        text_ready_[at] = true;
    }
    *data = texts_[at].data();
    *length = static_cast<int32_t>(texts_[at].size());
    *is_null = 0;
}

void Statement::CloseCursor() {
    Live();
    if (cursor_open_) EndCursor();
}

void Statement::EndCursor() {
    // Both flags are cleared first: if the commit below fails and throws, the statement no longer
    // counts as having a cursor.
    cursor_open_ = false;
    has_row_ = false;
    const auto& api = connection_->Api();
    // Closing a cursor the server already closed (its transaction ended) is
    // not a failure of this close.
    isc::StatusVector status{};
    api.dsql_free_statement(status, handle_.Out(), isc::DSQL_close);
    // A short transaction goes to the connection for reuse when this statement or the share_reads
    // option asks for it, and is committed otherwise.
    if (own_transaction_ && (keep_transaction_ || connection_->Settings().share_reads)) {
        connection_->KeepForNext(std::move(own_transaction_));
    } else if (own_transaction_) {
        api.commit_transaction(status, own_transaction_.Out());
        // The reset comes before Check, so a throw does not leave the old transaction behind in
        // this statement.
        own_transaction_.Reset();
        connection_->Check(status);
    }
}

// Nothing is checked or thrown here, since the connection is going away regardless. The cursor and
// handles are released while connection_ is still set; clearing it comes last and makes Live throw
// and the destructor skip Unregister.
void Statement::Orphan() noexcept {
    if (cursor_open_) {
        isc::StatusVector status{};
        connection_->Api().dsql_free_statement(status, handle_.Out(), isc::DSQL_close);
    }
    cursor_open_ = false;
    has_row_ = false;
    own_transaction_.Reset();
    prepare_transaction_.Reset();
    handle_.Reset();
    connection_ = nullptr;
}

}  // namespace dbx
