// Move-only owners of the client library's attachment, transaction and
// statement handles. Each gives its handle back on destruction (detach,
// roll back, drop); destructors never throw and ignore the status, since a
// handle that cannot be released cleanly has nothing left to report to.
#pragma once

#include <utility>

#include "driver/isc/isc_api.h"

namespace isc {

struct ClientFunctions;

template <typename Release>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(const ClientFunctions& api) : api_(&api) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept
        : api_(other.api_), handle_(std::exchange(other.handle_, Handle{})) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            api_ = other.api_;
            handle_ = std::exchange(other.handle_, Handle{});
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    // The handle slot that the client library fills in or clears.
    Handle* Out() { return &handle_; }
    Handle Get() const { return handle_; }
    bool Valid() const { return handle_ != Handle{}; }

    void Reset() noexcept {
        if (Valid() && api_) {
            StatusVector status{};
            Release{}(*api_, status, &handle_);
        }
        handle_ = Handle{};
    }

private:
    const ClientFunctions* api_ = nullptr;
    Handle handle_{};
};

struct DetachDatabase {
    void operator()(const ClientFunctions& api, Status* status, Handle* handle) const;
};
struct RollbackTransaction {
    void operator()(const ClientFunctions& api, Status* status, Handle* handle) const;
};
struct DropStatement {
    void operator()(const ClientFunctions& api, Status* status, Handle* handle) const;
};

using Attachment = UniqueHandle<DetachDatabase>;
using Transaction = UniqueHandle<RollbackTransaction>;
using StatementHandle = UniqueHandle<DropStatement>;

}  // namespace isc
