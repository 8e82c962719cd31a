// A shared library loaded at run time by name (a DLL on Windows, a shared
// object elsewhere). Move-only; unloads on destruction.
//
// Loading never shows the system's error pop-ups. A failed load or a missing
// entry point is reported by the caller, who knows the message to give.
#pragma once

#include <string>

#include "base/UniqueHandle.h"

namespace os {

class Library {
public:
    Library() = default;

    // Loads `name` with the platform's search rules. Returns an empty
    // Library (Loaded() false) when it cannot be loaded.
    static Library Load(const std::string& name);
    // As Load, and the library then stays in the process for good: freeing
    // this owner (or any other handle to it) never unloads it. For libraries
    // whose runtime leaves objects behind at every unload.
    static Library LoadPinned(const std::string& name);

    // Keeps the module that holds `address` (its code or data) in the process
    // for good, whoever frees it later: for a module whose objects may be
    // called after its users let it go.
    static void PinModuleOf(const void* address);

    bool Loaded() const { return static_cast<bool>(handle_); }

    // Address of the exported symbol, or nullptr when there is none.
    void* Symbol(const std::string& name) const;

    template <typename Fn>
    Fn Function(const std::string& name) const {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    struct Unload {
        void operator()(void* handle) const noexcept;
    };

    explicit Library(void* handle) : handle_(handle) {}
    base::UniqueHandle<void*, Unload> handle_;
};

}  // namespace os
