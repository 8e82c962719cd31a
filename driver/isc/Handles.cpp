/*
 * Each release passes the address of its by-value copy of the handle, so what the library writes
 * there never reaches the owner; without functions nothing is called.
 */
#include "driver/isc/Handles.h"

#include "driver/isc/IscClient.h"

namespace isc {

void DetachDatabase::operator()(Handle handle) const noexcept {
    StatusVector status{};
    if (api) api->detach_database(status, &handle);
}

void RollbackTransaction::operator()(Handle handle) const noexcept {
    StatusVector status{};
    if (api) api->rollback_transaction(status, &handle);
}

void DropStatement::operator()(Handle handle) const noexcept {
    StatusVector status{};
    if (api) api->dsql_free_statement(status, &handle, DSQL_drop);
}

}  // namespace isc
