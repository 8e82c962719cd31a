#include "driver/ErrorKind.h"

namespace dbx {
namespace {

// The server is gone, stopped, shut down or cut us off; the attachment is
// of no further use and only a new one can go on.
bool MeansConnectionLost(isc::Status code) {
    switch (code) {
        case isc::isc_bad_db_handle:
        case isc::isc_network_error:
        case isc::isc_net_read_err:
        case isc::isc_net_write_err:
        case isc::isc_lost_db_connection:
        case isc::isc_shutdown:
        case isc::isc_att_shutdown:
        case isc::isc_conn_lost:
        case isc::isc_connect_reject:
            return true;
    }
    return false;
}

bool MeansLockConflict(isc::Status code) {
    return code == isc::isc_lock_conflict || code == isc::isc_lock_timeout;
}

bool MeansUpdateConflict(isc::Status code) {
    return code == isc::isc_deadlock || code == isc::isc_update_conflict;
}

// The length in entries of the cluster that starts with `type`: a counted
// string has its length and its text.
int ClusterLength(isc::Status type) {
    return type == isc::isc_arg_cstring ? 3 : 2;
}

}  // namespace

dbx_error_kind ErrorKindOf(const isc::Status* status, bool read_committed_no_wait) {
    bool lost = false, locked = false, conflict = false;
    for (int i = 0; i < isc::kStatusLength - 1 && status[i] != isc::isc_arg_end;
         i += ClusterLength(status[i])) {
        if (status[i] != isc::isc_arg_gds) continue;
        const isc::Status code = status[i + 1];
        if (code == isc::isc_cancelled) return DBX_KIND_CANCELLED;
        lost = lost || MeansConnectionLost(code);
        locked = locked || MeansLockConflict(code);
        conflict = conflict || MeansUpdateConflict(code);
    }
    if (lost) return DBX_KIND_CONNECTION_LOST;
    if (locked || (conflict && read_committed_no_wait)) return DBX_KIND_LOCK_CONFLICT;
    if (conflict) return DBX_KIND_CONFLICT;
    return DBX_KIND_REFUSED;
}

}  // namespace dbx
