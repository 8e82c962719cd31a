#include "os/File.h"

#include <sys/stat.h>

#include <ctime>

namespace os {

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    const int64_t written = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    constexpr int64_t kSettled = 2 * 1000000000ll;  // ns
    return FileStamp{uint64_t(info.st_size), written,
                     written + kSettled < int64_t(now.tv_sec) * 1000000000 + now.tv_nsec};
}

}  // namespace os
