/*
 * Finds out what a program file or a loaded module is and where a library lies. The machine comes
 * from the PE headers, on disk or in memory, as the same code that OwnMachine gives, so the
 * results can be compared directly and named by MachineName. The functions share no state, and a
 * file, version or library that is not found is told by nullopt or an empty string, not by an
 * exception.
 */
#include "check/Binary.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "os/File.h"
#include "os/ModulePath.h"

namespace check {

std::string MachineName(WORD machine) {
    switch (machine) {
        case IMAGE_FILE_MACHINE_AMD64:
            return "64-bit (x86-64)";
        case IMAGE_FILE_MACHINE_I386:
            return "32-bit (x86)";
        default: {
            char text[32];
            // An unlisted machine shows its code, such as "machine 0xaa64".
            std::snprintf(text, sizeof text, "machine 0x%04x", machine);
            return text;
        }
    }
}

// Decided by this build's pointer size, so a 32-bit build answers x86 on a 64-bit system too.
WORD OwnMachine() {
    return sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;
}

std::optional<WORD> FileMachine(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    // A file shorter than the DOS header fails the read and counts as no PE file.
    if (!file.read(reinterpret_cast<char*>(&dos), sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return std::nullopt;
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    // The DOS header holds the offset of the PE signature. An offset outside the file makes the
    // next read fail, which ends in nullopt.
    file.seekg(dos.e_lfanew);
    // The order matters: the file header follows the four signature bytes directly.
    if (!file.read(reinterpret_cast<char*>(&signature), sizeof signature) ||
        signature != IMAGE_NT_SIGNATURE ||
        !file.read(reinterpret_cast<char*>(&header), sizeof header))
        return std::nullopt;
    return header.Machine;
}

// A module handle is the address where its image begins. Nothing is checked here, so the handle
// must be that of a module really loaded. The file header lies at the same place in 32-bit and
// 64-bit images.
WORD ModuleMachine(HMODULE module) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->FileHeader.Machine;
}

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH * 4];
    // A failure gives length 0 and so an empty path.
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    return std::string(path, length);
}

std::string FileVersion(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return "";
    std::vector<char> info(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, info.data())) return "";
    char* value = nullptr;
    UINT chars = 0;
    // Looks only in the US English, Unicode string table; version text kept under another language
    // gives "".
    if (!VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\FileVersion",
                        reinterpret_cast<void**>(&value), &chars) ||
        chars == 0)
        return "";
    // `value` points into `info`, so the text is copied out before the buffer goes.
    return value;
}

std::optional<std::string> FindLibrary(const std::string& name, const std::string& host_folder) {
    const bool absolute = name.size() > 2 && (name[1] == ':' || name.rfind("\\\\", 0) == 0);
    // A full path is tested only where it points; the folders are not searched.
    if (absolute) return os::FileExists(name) ? std::optional(name) : std::nullopt;
    std::vector<std::string> folders{host_folder, os::HostExecutableFolder()};
    char buffer[MAX_PATH * 4];
    if (UINT n = GetSystemDirectoryA(buffer, sizeof buffer)) folders.emplace_back(buffer, n);
    if (UINT n = GetWindowsDirectoryA(buffer, sizeof buffer)) folders.emplace_back(buffer, n);
    std::vector<char> path(32768);
    const DWORD n = GetEnvironmentVariableA("PATH", path.data(), static_cast<DWORD>(path.size()));
    // When the variable does not fit, `n` is the size needed, not a length, and PATH is then taken
    // as empty; unset gives 0 and the same.
    std::string list(path.data(), n < path.size() ? n : 0);
    // "A;;B" gives "A" and "B": the empty entry is skipped, and after the last one `begin` is 5,
    // past the size of 4, which ends the loop.
    for (size_t begin = 0; begin <= list.size();) {
        const size_t end = std::min(list.find(';', begin), list.size());
        if (end > begin) folders.push_back(list.substr(begin, end - begin));
        begin = end + 1;
    }
    // The first hit wins, so the order in which the folders were added is the search order.
    for (const std::string& folder : folders) {
        const std::string candidate = os::JoinPath(folder, name);
        if (os::FileExists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::string SystemMessage(DWORD code) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // Copied before the system's buffer is freed. A code without a text becomes "error" and its
    // number.
    std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    // Strips the full stop as well: "Access is denied." and its line end become "Access is
    // denied", ready to stand inside a sentence.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace check
