// Move-only owners of the client library's attachment, transaction and
// statement handles. Each gives its handle back on destruction (detach,
// roll back, drop); destructors never throw and ignore the status, since a
// handle that cannot be released cleanly has nothing left to report to.
#pragma once

#include "base/UniqueHandle.h"
#include "driver/isc/isc_api.h"

namespace isc {

struct ClientFunctions;

// Gives a handle back through the client library's functions; an owner made
// without them never holds a handle. Implicit, so that an owner is made from
// the functions alone: `Transaction transaction(Api());`.
struct ClientRelease {
    ClientRelease() = default;
    ClientRelease(const ClientFunctions& functions) : api(&functions) {}
    const ClientFunctions* api = nullptr;
};

struct DetachDatabase : ClientRelease {
    using ClientRelease::ClientRelease;
    void operator()(Handle handle) const noexcept;
};
struct RollbackTransaction : ClientRelease {
    using ClientRelease::ClientRelease;
    void operator()(Handle handle) const noexcept;
};
struct DropStatement : ClientRelease {
    using ClientRelease::ClientRelease;
    void operator()(Handle handle) const noexcept;
};

using Attachment = base::UniqueHandle<Handle, DetachDatabase>;
using Transaction = base::UniqueHandle<Handle, RollbackTransaction>;
using StatementHandle = base::UniqueHandle<Handle, DropStatement>;

}  // namespace isc
