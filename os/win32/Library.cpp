/*
 * Holds one reference to a loaded module, which the destructor gives back.
 */
#include "os/Library.h"

#include <windows.h>

namespace os {

Library::~Library() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

Library Library::Load(const std::string& name) {
    // No "cannot find DLL" boxes: the caller reports the failure itself.
    UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryA(name.c_str());
    // The error mode belongs to the whole process, so it is restored right after the load.
    SetErrorMode(previous);
    return Library(module);
}

Library Library::LoadPinned(const std::string& name) {
    Library library = Load(name);
    HMODULE pinned;
    // A module handle is the module's base address, so FROM_ADDRESS finds exactly this module
    // whatever its name. The pin keeps it loaded however often it is freed.
    if (library.handle_)
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           static_cast<LPCWSTR>(library.handle_), &pinned);
    return library;
}

void* Library::Symbol(const std::string& name) const {
    if (!handle_) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name.c_str()));
}

}  // namespace os
