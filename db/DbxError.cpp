/*
 * Turns a failed driver status into an EDatabaseError. CheckDbx sorts the status by range: low
 * ones get a text from a table here, while a database status makes DbxDriverMessage ask the
 * connection for its own message. DbxErrorKind asks the same connection for the kind of failure,
 * and its result is handed to CheckDbx by the caller. Nothing is stored here: message and kind
 * describe the connection's last failure, so they have to be read before another call on that
 * connection replaces it.
 */
#include "db/DbxError.h"

#include <algorithm>
#include <vector>

#include "db/DatabaseError.h"

namespace db {
namespace {

// Both bounds are inclusive: 19 still has a fixed text, 20 and 254 are unmapped, and 255 is the
// first status treated as the database's own.
constexpr int kLastFixed = 19;
constexpr int kLastUnmapped = 254;

const char* FixedText(dbx_status status) {
    switch (status) {
        case DBX_ERR_NO_MEMORY:
            return "dbExpress Error: Not enough memory for the operation";
        case DBX_ERR_INVALID_HANDLE:
            return "dbExpress Error: Invalid handle";
        case DBX_ERR_NOT_SUPPORTED:
            return "dbExpress Error: Operation not supported";
        case DBX_ERR_INVALID_PARAMETER:
            return "dbExpress Error: Invalid parameter";
        case DBX_ERR_VALUE_TOO_LONG:
            return "dbExpress Error: Value too long for the client library's buffer";
        case DBX_ERR_NOT_CONNECTED:
            return "dbExpress Error: Not connected";
        case DBX_ERR_ALREADY_CONNECTED:
            return "dbExpress Error: Already connected";
        case DBX_ERR_NO_TRANSACTION:
            return "dbExpress Error: No active transaction";
        case DBX_ERR_TRANSACTION_ACTIVE:
            return "dbExpress Error: A transaction is already active";
        case DBX_ERR_CLIENT_LIBRARY:
            return "dbExpress Error: Client library missing or incomplete";
        case DBX_ERR_UNSUPPORTED_TYPE:
            return "dbExpress Error: Unsupported column type";
        case DBX_ERR_INVALID_COLUMN:
            return "dbExpress Error: Invalid column or parameter index";
        case DBX_ERR_NO_CURSOR:
            return "dbExpress Error: No open cursor";
        case DBX_ERR_PARAMETER_NOT_SET:
            return "dbExpress Error: Parameter value not set";
        // Reached by a status from 1 to 19 that has no case above, so a number in the fixed range
        // still yields a text.
        default:
            return "dbExpress Error: Unknown driver error";
    }
}

}  // namespace

std::string DbxErrorText(dbx_status status, const std::string& driver_message) {
    if (status >= 1 && status <= kLastFixed) return FixedText(status);
    // The fixed range is already dealt with, so this one test takes 20 to 254 as well as zero and
    // negative values.
    if (status <= kLastUnmapped) return "DBX Error: No Mapping for Error Code Found";
    return driver_message.empty() ? "SQL Error: Error mapping failed" : driver_message;
}

std::string DbxDriverMessage(const dbx_api* api, dbx_connection* conn) {
    if (!api || !conn || !api->error_message) return {};
    int32_t length = 0;
    std::vector<char> buffer(512);
    if (api->error_message(conn, buffer.data(), static_cast<int32_t>(buffer.size()), &length) !=
        DBX_OK)
        return {};
    // A length that does not fit means the text was cut. For a reported length of 600, the
    // 512-byte buffer grows to 601, one byte being kept for the terminator, and the driver is
    // asked again. A length of 511 still fits the first time.
    if (length >= static_cast<int32_t>(buffer.size())) {
        buffer.resize(static_cast<size_t>(length) + 1);
        if (api->error_message(conn, buffer.data(), static_cast<int32_t>(buffer.size()), &length) !=
            DBX_OK)
            return {};
    }
    if (length < 0) return {};
    // The second call may report yet another length, so the copy is limited to what the buffer can
    // hold. Without the limit, a longer report would read past its end.
    size_t size = std::min(static_cast<size_t>(length), buffer.size() - 1);
    return std::string(buffer.data(), size);
}

TDatabaseErrorKind DbxErrorKind(const dbx_api* api, dbx_connection* conn) {
    int32_t kind = DBX_KIND_OTHER;
    // The table may lack this entry, and the call itself may fail; both count as Other, so finding
    // the kind never raises an error of its own.
    if (!api || !conn || !api->error_kind || api->error_kind(conn, &kind) != DBX_OK)
        return TDatabaseErrorKind::Other;
    switch (kind) {
        case DBX_KIND_REFUSED:
            return TDatabaseErrorKind::Refused;
        case DBX_KIND_CONFLICT:
            return TDatabaseErrorKind::Conflict;
        case DBX_KIND_LOCK_CONFLICT:
            return TDatabaseErrorKind::LockConflict;
        case DBX_KIND_CONNECTION_LOST:
            return TDatabaseErrorKind::ConnectionLost;
        case DBX_KIND_CANCELLED:
            return TDatabaseErrorKind::Cancelled;
        default:
            return TDatabaseErrorKind::Other;
    }
}

void CheckDbx(dbx_status status, const dbx_api* api, dbx_connection* conn,
              TDatabaseErrorKind kind) {
    if (status == DBX_OK) return;
    // Such a status has its text here, so the connection is not asked, and `kind` is dropped: the
    // exception carries Other.
    if (status <= kLastUnmapped) throw EDatabaseError(DbxErrorText(status, {}));
    throw EDatabaseError(DbxErrorText(status, DbxDriverMessage(api, conn)), kind);
}

}  // namespace db
