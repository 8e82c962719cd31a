/*
 * Opens or creates one key under HKEY_CURRENT_USER, records each value name written through Set,
 * and undoes this in the destructor.
 */
#include "tests/support/win32/DbxRegistry.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

constexpr const char* kKey = "Software\\Borland\\DBExpress";

}  // namespace

DbxRegistry::DbxRegistry() {
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              key_.Out(), &disposition),
              ERROR_SUCCESS);
    // If the call failed, disposition is still 0, not REG_CREATED_NEW_KEY (1), so the destructor
    // leaves the key alone.
    created_ = disposition == REG_CREATED_NEW_KEY;
}

DbxRegistry::~DbxRegistry() {
    for (const std::string& name : names_) RegDeleteValueA(key_.Get(), name.c_str());
    key_.Reset();
    if (created_) RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
}

void DbxRegistry::Set(const std::string& name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(
        RegSetValueExA(key_.Get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size),
        ERROR_SUCCESS);
    names_.push_back(name);
}

void DbxRegistry::SetString(const std::string& name, const std::string& value, DWORD type) {
    // The stored size includes the terminating null: "ab" is written as 3 bytes.
    Set(name, type, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

}  // namespace velmora::test
