// Which dbx_error_kind a failed status vector of the client library is.
#pragma once

#include <cstdint>

#include "driver/dbx_driver.h"
#include "driver/isc/isc_api.h"

namespace dbx {

// Looks at every error code of the vector, cluster by cluster: a
// cancellation wins over a lost connection, which wins over a lock
// conflict; any other database error is a refusal.
dbx_error_kind ErrorKindOf(const isc::Status* status);

}  // namespace dbx
