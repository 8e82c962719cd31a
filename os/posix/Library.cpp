#include "os/Library.h"

#include <dlfcn.h>

namespace os {

Library::~Library() {
    if (handle_) dlclose(handle_);
}

Library Library::Load(const std::string& name) {
    return Library(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL));
}

Library Library::LoadPinned(const std::string& name) {
    return Library(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
}

void* Library::Symbol(const std::string& name) const {
    return handle_ ? dlsym(handle_, name.c_str()) : nullptr;
}

}  // namespace os
