#include "os/File.h"

#include <windows.h>

#include "base/UniqueHandle.h"

namespace os {
namespace {

struct CloseFile {
    void operator()(HANDLE file) const noexcept { CloseHandle(file); }
};
// INVALID_HANDLE_VALUE is what a failed open gives: held as "none".
using FileHandle = base::UniqueHandle<HANDLE, CloseFile>;

FileHandle Open(const std::string& path, DWORD access, DWORD disposition) {
    HANDLE file =
        CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return FileHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

}  // namespace

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool AppendWithinLimit(const std::string& path, std::string_view text, uint64_t limit) {
    // Appending only: every write lands at the end, also between writers.
    FileHandle file = Open(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, OPEN_ALWAYS);
    if (!file) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) return false;
    // Past the limit the file starts over: it is cut through a handle of
    // its own, and the line still goes through the appending one, so a line
    // another writer adds meanwhile is never written over.
    if (static_cast<uint64_t>(size.QuadPart) + text.size() > limit &&
        !Open(path, GENERIC_WRITE, TRUNCATE_EXISTING))
        return false;
    DWORD written = 0;
    return WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

}  // namespace os
