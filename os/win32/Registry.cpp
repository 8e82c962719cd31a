/*
 * Opens the key, asks for the value's type and size, then reads it into a buffer of that size. A
 * missing key or value gives nullopt; only a value of another type throws.
 */
#include "os/Registry.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "base/Text.h"
#include "base/UniqueHandle.h"

namespace os {
namespace {

struct CloseKey {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using RegKey = base::UniqueHandle<HKEY, CloseKey>;

}  // namespace

std::optional<std::string> ReadCurrentUserString(const std::string& key, const std::string& value) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    RegKey guard(opened);

    // The value may change between the size query and the read: retry.
    for (;;) {
        DWORD type = 0, size = 0;
        if (RegQueryValueExA(guard.Get(), value.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        // The spare zero byte keeps the buffer non-empty for a value of size 0.
        std::vector<char> data(size + 1, '\0');
        // In: the room offered; out: the bytes stored. "ab" with its zero gives 3 and without it
        // 2; strnlen makes both 2.
        DWORD read = size;
        LONG rc = RegQueryValueExA(guard.Get(), value.c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(data.data()), &read);
        // The value grew after the size query, so both steps start again.
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS) return std::nullopt;
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            throw ERegistryException(text::Format("Invalid data type for '%s'", {value}));
        // Stored strings may or may not carry their terminating zero.
        return std::string(data.data(), strnlen(data.data(), read));
    }
}

}  // namespace os
