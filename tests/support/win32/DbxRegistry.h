// The current user's dbExpress registry key for one test: the values a test
// sets are removed afterwards, and the key too when this made it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/UniqueHandle.h"

namespace velmora::test {

class DbxRegistry {
public:
    DbxRegistry();
    ~DbxRegistry();
    DbxRegistry(const DbxRegistry&) = delete;
    DbxRegistry& operator=(const DbxRegistry&) = delete;

    void Set(const std::string& name, DWORD type, const void* data, DWORD size);
    void SetString(const std::string& name, const std::string& value, DWORD type = REG_SZ);

private:
    struct CloseKey {
        void operator()(HKEY key) const noexcept { RegCloseKey(key); }
    };

    base::UniqueHandle<HKEY, CloseKey> key_;
    bool created_ = false;
    std::vector<std::string> names_;
};

}  // namespace velmora::test
