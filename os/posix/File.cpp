/*
 * Tests for files and appends to them through stdio, using the stream's descriptor to measure and
 * empty the file.
 */
#include "os/File.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "base/UniqueHandle.h"

namespace os {
namespace {

struct CloseFile {
    void operator()(FILE* file) const noexcept { std::fclose(file); }
};

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool AppendWithinLimit(const std::string& path, std::string_view text, uint64_t limit) {
    // Appending only: every write lands at the end, also between writers.
    base::UniqueHandle<FILE*, CloseFile> file(std::fopen(path.c_str(), "ab"));
    if (!file) return false;
    const int fd = fileno(file.Get());
    struct stat info;
    if (fstat(fd, &info) != 0) return false;
    // With limit 100 and 90 bytes present, adding 10 keeps them; adding 11 empties the file first.
    // A text longer than the limit is still written whole.
    if (static_cast<uint64_t>(info.st_size) + text.size() > limit && ftruncate(fd, 0) != 0)
        return false;
    // Flushed here because CloseFile drops fclose's result.
    return std::fwrite(text.data(), 1, text.size(), file.Get()) == text.size() &&
           std::fflush(file.Get()) == 0;
}

}  // namespace os
