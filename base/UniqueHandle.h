// A move-only owner of one handle of any kind (a window, a GDI object, a
// registry key, a client library's database handle...). It gives the handle
// back through `Deleter` when it goes or takes another handle.
//
// `Deleter` is a function object called with the handle; it never throws. It
// may carry what giving the handle back needs (the window a DC belongs to,
// the client library's functions); it moves with the handle and is replaced
// only after the handle it came with has been given back. An empty owner
// holds Handle{}, and the deleter is never called with that.
#pragma once

#include <utility>

namespace base {

template <typename Handle, typename Deleter>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle, Deleter deleter = Deleter{}) noexcept
        : handle_(handle), deleter_(std::move(deleter)) {}
    // Empty, with the deleter for the handle a call fills in through Out().
    explicit UniqueHandle(Deleter deleter) noexcept : deleter_(std::move(deleter)) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(other.Release()), deleter_(std::move(other.deleter_)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
            deleter_ = std::move(other.deleter_);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }
    const Deleter& GetDeleter() const { return deleter_; }

    // The slot itself, for calls that fill the handle in, or clear it when
    // they give it back themselves.
    Handle* Out() { return &handle_; }

    // Hands the handle to the caller, who gives it back from now on.
    Handle Release() noexcept { return std::exchange(handle_, Handle{}); }

    // Gives back the handle held (it is still held while that runs), then
    // holds `handle`.
    void Reset(Handle handle = Handle{}) noexcept {
        if (handle_ != Handle{}) deleter_(handle_);
        handle_ = handle;
    }

private:
    Handle handle_{};
    [[no_unique_address]] Deleter deleter_{};
};

}  // namespace base
