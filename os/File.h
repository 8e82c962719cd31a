// Plain file access by an 8-bit path (the ANSI code page on Windows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace os {

// True when `path` names an existing file (not a folder).
bool FileExists(const std::string& path);

// The whole content of the file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// What tells one version of a file from another: its size and last write
// time. `settled`: written long enough before now (2 s) that a later write
// must give another time, however coarse the file system's clock.
struct FileStamp {
    uint64_t size = 0;
    int64_t written = 0;  // in the system's own units
    bool settled = false;
    bool operator==(const FileStamp& other) const {
        return size == other.size && written == other.written;
    }
};
// The stamp of the file `path`; nullopt when there is no such file.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace os
