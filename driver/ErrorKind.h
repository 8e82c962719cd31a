// Which dbx_error_kind a failed status vector of the client library is: the
// one place where the database's error codes are read.
#pragma once

#include <cstdint>

#include "driver/dbx_driver.h"
#include "driver/isc/isc_api.h"

namespace dbx {

// Looks at every error code of the vector, cluster by cluster: a
// cancellation wins over a lost connection, which wins over a lock
// conflict, which wins over a conflict with another user's change; any
// other database error is a refusal.
//
// Firebird reports a row that another transaction holds and a row that
// another transaction changed with the same codes (an update conflict). A
// read committed transaction reads committed versions without conflict, so
// one that does not wait (`read_committed_no_wait`) conflicts only with a
// holder that is still active: a lock conflict.
dbx_error_kind ErrorKindOf(const isc::Status* status, bool read_committed_no_wait);

}  // namespace dbx
