#include "os/Library.h"

#include <windows.h>

namespace os {

namespace {

// No "cannot find DLL" boxes while it lives: the caller reports a failed
// load itself. The calling thread's mode only, so that the host's other
// threads keep theirs.
class QuietLoadErrors {
public:
    QuietLoadErrors() {
        SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_);
    }
    ~QuietLoadErrors() { SetThreadErrorMode(previous_, nullptr); }
    QuietLoadErrors(const QuietLoadErrors&) = delete;
    QuietLoadErrors& operator=(const QuietLoadErrors&) = delete;

private:
    DWORD previous_ = 0;
};

}  // namespace

void Library::Unload::operator()(void* handle) const noexcept {
    FreeLibrary(static_cast<HMODULE>(handle));
}

Library Library::Load(const std::string& name) {
    QuietLoadErrors quiet;
    return Library(LoadLibraryA(name.c_str()));
}

Library Library::LoadPinned(const std::string& name) {
    Library library = Load(name);
    if (library.handle_) PinModuleOf(library.handle_.Get());
    return library;
}

void Library::PinModuleOf(const void* address) {
    HMODULE pinned;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       static_cast<LPCWSTR>(address), &pinned);
}

void* Library::Symbol(const std::string& name) const {
    if (!handle_) return nullptr;
    return reinterpret_cast<void*>(
        GetProcAddress(static_cast<HMODULE>(handle_.Get()), name.c_str()));
}

}  // namespace os
