#include "os/ProfileString.h"

#include <windows.h>

#include <fstream>
#include <optional>

#include "base/Exception.h"
#include "base/Text.h"
#include "os/CodePage.h"
#include "os/File.h"

namespace os {
namespace {

// 2048 with the terminating zero: the reader cuts longer values to 2047.
constexpr DWORD kValueSize = 2048;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string ReadAnsi(const std::string& file, const std::string& section, const std::string& key) {
    char value[kValueSize];
    DWORD n =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, kValueSize, file.c_str());
    return std::string(value, n);
}

// A file in the user's temporary folder, deleted with its owner.
class TemporaryFile {
public:
    TemporaryFile() {
        wchar_t folder[MAX_PATH + 1];
        wchar_t path[MAX_PATH + 1];
        if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"vel", 0, path))
            throw Exception("Cannot create a temporary file");
        path_ = path;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { DeleteFileW(path_.c_str()); }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

// The system's reader knows UTF-16 files (marked FF FE), not UTF-8 ones: it
// reads a marked UTF-8 file from a UTF-16 copy, so the same rules apply.
std::wstring ReadUtf8(std::string_view content, const std::string& section,
                      const std::string& key) {
    const std::wstring text = L'\xFEFF' + Utf8ToWide(content.substr(kUtf8Mark.size()));
    TemporaryFile copy;
    {
        std::ofstream out(copy.Path().c_str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(text.data()),
                  static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
        if (!out) throw Exception("Cannot write a temporary file");
    }
    wchar_t value[kValueSize];
    DWORD n = GetPrivateProfileStringW(Utf8ToWide(section).c_str(), Utf8ToWide(key).c_str(), L"",
                                       value, kValueSize, copy.Path().c_str());
    return std::wstring(value, n);
}

}  // namespace

// A file that begins with the UTF-8 mark is UTF-8 text; its value is handed
// out in the ANSI code page, or refused when that cannot hold it (a '?' in a
// head code would be stored as such). Every other file is in the ANSI code
// page, as the system reads it.
std::string ReadProfileString(const std::string& file, const std::string& section,
                              const std::string& key) {
    const std::optional<std::string> content = ReadWholeFile(file);
    if (!content || !content->starts_with(kUtf8Mark)) return ReadAnsi(file, section, key);
    const std::wstring value = ReadUtf8(*content, section, key);
    if (!AnsiHolds(value))
        throw Exception(text::Format(
            "%s: the value of %s holds characters that code page %s cannot hold; save the file "
            "in that code page (ANSI) or use only characters it has",
            {file, key, std::to_string(GetACP())}));
    return std::string(TruncateAnsi(WideToAnsi(value), kValueSize - 1));
}

}  // namespace os
