// The vendor client library, loaded by name, with the entry points Velmora
// uses resolved once. Shared by the driver, the test helpers and the
// benchmarks, so the bare-API figures and the driver call the same code.
#pragma once

#include <string>

#include "driver/isc/isc_api.h"
#include "os/Library.h"

namespace isc {

struct ClientFunctions {
    isc_attach_database_fn attach_database = nullptr;
    isc_create_database_fn create_database = nullptr;
    isc_detach_database_fn detach_database = nullptr;
    isc_drop_database_fn drop_database = nullptr;
    isc_start_multiple_fn start_multiple = nullptr;
    isc_commit_transaction_fn commit_transaction = nullptr;
    isc_commit_retaining_fn commit_retaining = nullptr;
    isc_rollback_transaction_fn rollback_transaction = nullptr;
    isc_dsql_allocate_statement_fn dsql_allocate_statement = nullptr;
    isc_dsql_prepare_fn dsql_prepare = nullptr;
    isc_dsql_describe_fn dsql_describe = nullptr;
    isc_dsql_describe_bind_fn dsql_describe_bind = nullptr;
    isc_dsql_execute_fn dsql_execute = nullptr;
    isc_dsql_execute_immediate_fn dsql_execute_immediate = nullptr;
    isc_dsql_fetch_fn dsql_fetch = nullptr;
    isc_dsql_free_statement_fn dsql_free_statement = nullptr;
    isc_dsql_sql_info_fn dsql_sql_info = nullptr;
    isc_vax_integer_fn vax_integer = nullptr;
    fb_interpret_fn interpret = nullptr;
    // Firebird's own, last: an InterBase client has none, and loads without
    // it (nothing can then be cancelled).
    fb_cancel_operation_fn cancel_operation = nullptr;
};

// Names of the exported functions, in the order of ClientFunctions; the Wine
// bridge exports exactly these.
extern const char* const kClientFunctionNames[];
extern const int kClientFunctionCount;

class Client {
public:
    // Loads `library_name` and resolves every entry point. On failure Loaded()
    // is false and Error() names what was missing.
    explicit Client(const std::string& library_name);

    bool Loaded() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const ClientFunctions& Api() const { return api_; }

    // The database's own text for a failed status vector, lines joined by
    // "\n" (fb_interpret walks the vector cluster by cluster).
    std::string Interpret(const Status* status) const;

private:
    os::Library library_;
    ClientFunctions api_;
    std::string error_;
};

}  // namespace isc
