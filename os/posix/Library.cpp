#include "os/Library.h"

#include <dlfcn.h>

namespace os {

void Library::Unload::operator()(void* handle) const noexcept {
    dlclose(handle);
}

// RTLD_NODELETE: the library stays mapped after its last dlclose. The
// Firebird client keeps thread-local storage that outlives an unload, and
// unmapping it leaves the thread's TLS table pointing at freed memory (the
// leak checker of the native test builds reads that table at exit).
Library Library::Load(const std::string& name) {
    return Library(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
}

// Every library loaded here stays mapped already (above).
Library Library::LoadPinned(const std::string& name) {
    return Load(name);
}

// Nothing pins here: the portable builds load no module whose objects
// outlive their users.
void Library::PinModuleOf(const void*) {}

void* Library::Symbol(const std::string& name) const {
    return handle_ ? dlsym(handle_.Get(), name.c_str()) : nullptr;
}

}  // namespace os
