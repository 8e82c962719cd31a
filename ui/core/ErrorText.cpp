#include "ui/core/ErrorText.h"

namespace ui {

std::string ErrorMessageText(std::string_view message) {
    std::string text(message);
    // Every byte of a double-byte character is above '.', lead and trail.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

std::wstring ExecutableBaseName(std::wstring_view path) {
    size_t folder_end = path.find_last_of(L"\\/:");
    std::wstring_view name =
        folder_end == std::wstring_view::npos ? path : path.substr(folder_end + 1);
    return std::wstring(name.substr(0, name.find(L'.')));
}

}  // namespace ui
