/*
 * Fills a table of function pointers from a library loaded at run time, and turns status vectors
 * into text through one of them. The constructor looks names up by index and stores each address
 * in the slot of the same index, so the name array and ClientFunctions must change together. A
 * failure is kept as text in error_, whose emptiness is what Loaded() tests.
 */
#include "driver/isc/IscClient.h"

#include <array>

namespace isc {

const char* const kClientFunctionNames[] = {
    "isc_attach_database",
    "isc_create_database",
    "isc_detach_database",
    "isc_drop_database",
    "isc_start_multiple",
    "isc_commit_transaction",
    "isc_commit_retaining",
    "isc_rollback_transaction",
    "isc_dsql_allocate_statement",
    "isc_dsql_prepare",
    "isc_dsql_describe",
    "isc_dsql_describe_bind",
    "isc_dsql_execute",
    "isc_dsql_execute_immediate",
    "isc_dsql_fetch",
    "isc_dsql_free_statement",
    "isc_dsql_sql_info",
    "isc_vax_integer",
    "fb_interpret",
    "fb_cancel_operation",
};
const int kClientFunctionCount = sizeof(kClientFunctionNames) / sizeof(kClientFunctionNames[0]);
// All but the last (cancel_operation) must be there.
const int kRequiredClientFunctionCount = kClientFunctionCount - 1;
// Catches a field added without a name, but not two swapped names, which would call a function
// through the wrong pointer type.
static_assert(sizeof(ClientFunctions) ==
                  sizeof(kClientFunctionNames) / sizeof(kClientFunctionNames[0]) * sizeof(void*),
              "every entry point has a name");

Client::Client(const std::string& library_name) : library_(os::Library::Load(library_name)) {
    if (!library_.Loaded()) {
        error_ = "cannot load " + library_name;
        return;
    }
    // ClientFunctions is a plain sequence of function pointers in name order.
    auto* slots = reinterpret_cast<void**>(&api_);
    for (int i = 0; i < kClientFunctionCount; ++i) {
        slots[i] = library_.Symbol(kClientFunctionNames[i]);
        if (!slots[i] && i < kRequiredClientFunctionCount) {
            error_ = library_name + " has no entry point " + kClientFunctionNames[i];
            // Drops the addresses already found, so a failed client exposes no half-filled table.
            api_ = ClientFunctions{};
            return;
        }
    }
}

// Needs a loaded client, since interpret is null after a failure.
std::string Client::Interpret(const Status* status) const {
    std::string text;
    std::array<char, 1024> line{};
    const Status* cursor = status;
    // Each call moves cursor past what it has rendered; 0 means nothing is left.
    while (api_.interpret(line.data(), static_cast<uint32_t>(line.size()), &cursor) > 0) {
        if (!text.empty()) text += "\n";
        text += line.data();
    }
    return text;
}

}  // namespace isc
