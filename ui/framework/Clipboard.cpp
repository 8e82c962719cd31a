#include "ui/framework/Clipboard.h"

#include <algorithm>

namespace ui {
namespace {

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

class LockedMemory {
public:
    explicit LockedMemory(HANDLE memory) : memory_(memory), data_(GlobalLock(memory)) {}
    ~LockedMemory() {
        if (data_) GlobalUnlock(memory_);
    }
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;
    const void* Data() const { return data_; }

private:
    HANDLE memory_;
    void* data_;
};

}  // namespace

std::wstring ClipboardText(HWND owner) {
    OpenedClipboard clipboard(owner);
    if (!clipboard) return {};
    HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (!memory) return {};
    LockedMemory locked(memory);
    const auto* chars = static_cast<const wchar_t*>(locked.Data());
    if (!chars) return {};
    // Never past the memory block, whether or not the text ends in a zero.
    const size_t most = GlobalSize(memory) / sizeof(wchar_t);
    return std::wstring(chars, std::find(chars, chars + most, L'\0'));
}

}  // namespace ui
