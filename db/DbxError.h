// The texts of the driver's failure statuses. They are raised as
// EDatabaseError without the connection's name:
//   - 1 to 19: the fixed "dbExpress Error: ..." text of our failure kind;
//   - 20 to 254 (and anything below 0): "DBX Error: No Mapping for Error
//     Code Found";
//   - higher ones (DBX_ERR_DATABASE): the database's own message as the
//     driver gives it for the failed call, or "SQL Error: Error mapping
//     failed" when it gives none.
#pragma once

#include <string>

#include "db/DatabaseError.h"
#include "driver/dbx_driver.h"

namespace db {

// The text of `status`. `driver_message` is what the driver reported for
// the failed call (used only for database statuses; may be empty).
std::string DbxErrorText(dbx_status status, const std::string& driver_message);

// The driver's message for the last failure on `conn`; empty when it has
// none or cannot give it. Either pointer may be null.
std::string DbxDriverMessage(const dbx_api* api, dbx_connection* conn);

// The kind the driver gives for the last failure on `conn`; Other when it
// gives none. Either pointer may be null.
TDatabaseErrorKind DbxErrorKind(const dbx_api* api, dbx_connection* conn);

// Raises the EDatabaseError of a failed call, with `kind` (the driver's, as
// DbxErrorKind gives it) for a database status; nothing for DBX_OK.
void CheckDbx(dbx_status status, const dbx_api* api, dbx_connection* conn, TDatabaseErrorKind kind);

}  // namespace db
