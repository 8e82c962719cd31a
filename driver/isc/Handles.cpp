#include "driver/isc/Handles.h"

#include "driver/isc/IscClient.h"

namespace isc {

void DetachDatabase::operator()(const ClientFunctions& api, Status* status, Handle* handle) const {
    api.detach_database(status, handle);
}

void RollbackTransaction::operator()(const ClientFunctions& api, Status* status,
                                     Handle* handle) const {
    api.rollback_transaction(status, handle);
}

void DropStatement::operator()(const ClientFunctions& api, Status* status, Handle* handle) const {
    api.dsql_free_statement(status, handle, DSQL_drop);
}

}  // namespace isc
