// Under Wine, kernel32 maps between Windows and Unix paths
// (wine_get_unix_file_name, wine_get_dos_file_name). On a real Windows these
// entry points do not exist and paths stay as they are.
#include <windows.h>

#include "os/CodePage.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {
namespace {

template <typename Fn>
Fn WineFunction(const char* name) {
    HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
    return kernel32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel32, name)))
                    : nullptr;
}

// Both return a buffer from the process heap, or null.
using ToUnixFn = char*(CDECL*)(const WCHAR*);
using ToDosFn = WCHAR*(CDECL*)(const char*);

}  // namespace

// Test paths are plain ASCII (temp root, hex names, source tree), so UTF-8
// and the ANSI code page agree on them.
std::string UnixPathOf(const std::string& path) {
    auto to_unix = WineFunction<ToUnixFn>("wine_get_unix_file_name");
    if (!to_unix) return path;
    char* unix_path = to_unix(os::Utf8ToWide(path).c_str());
    if (!unix_path) return path;
    std::string result = unix_path;
    HeapFree(GetProcessHeap(), 0, unix_path);
    return result;
}

std::string LocalPathOf(const std::string& unix_path) {
    auto to_dos = WineFunction<ToDosFn>("wine_get_dos_file_name");
    if (!to_dos) return unix_path;
    WCHAR* dos_path = to_dos(unix_path.c_str());
    if (!dos_path) return unix_path;
    std::string result = os::WideToUtf8(dos_path);
    HeapFree(GetProcessHeap(), 0, dos_path);
    return result;
}

}  // namespace velmora::test
