#include "os/ModulePath.h"

#include <windows.h>

#include <vector>

#include "os/CodePage.h"

namespace os {

std::string HostExecutablePath() {
    // A null module handle names the process's main program, not this DLL.
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring HostExecutablePathWide() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

namespace {
// Position of the last separator (or drive colon) that is a character of its
// own. Walks whole characters: in code page 950 a trail byte may be 0x5C.
size_t LastSeparator(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size();) {
        unsigned char byte = static_cast<unsigned char>(path[i]);
        if (byte == '\\' || byte == '/' || byte == ':') last = i;
        i += (IsLeadByte(byte) && i + 1 < path.size()) ? 2 : 1;
    }
    return last;
}
}  // namespace

std::string ExtractFileDir(const std::string& path) {
    size_t last = LastSeparator(path);
    if (last == std::string::npos) return {};
    // Keep the separator of a drive's root ("C:\") and the colon of "C:".
    if (path[last] == ':' || (last == 2 && path[1] == ':')) return path.substr(0, last + 1);
    return path.substr(0, last);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && LastSeparator(folder) == folder.size() - 1) return folder + name;
    return folder + "\\" + name;
}

}  // namespace os
