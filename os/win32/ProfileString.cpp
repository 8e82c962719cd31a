#include "os/ProfileString.h"

#include <windows.h>

namespace os {

std::string ReadProfileString(const std::string& file, const std::string& section,
                              const std::string& key) {
    // 2048 with the terminating zero: the reader cuts longer values to 2047.
    char value[2048];
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value,
                                       file.c_str());
    return std::string(value, n);
}

}  // namespace os
