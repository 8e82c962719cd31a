#include "os/File.h"

#include <windows.h>

namespace os {

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<FileStamp> StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    const auto join = [](DWORD high, DWORD low) { return (uint64_t(high) << 32) | low; };
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const uint64_t written =
        join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
    constexpr uint64_t kSettled = 2 * 10000000ull;  // 100-ns units
    return FileStamp{join(data.nFileSizeHigh, data.nFileSizeLow), int64_t(written),
                     written + kSettled < join(now.dwHighDateTime, now.dwLowDateTime)};
}

}  // namespace os
