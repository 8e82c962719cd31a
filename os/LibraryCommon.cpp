/*
 * Moves leave the source empty, so one object at a time owns a handle.
 */
#include <utility>

#include "os/Library.h"

namespace os {

Library::Library(Library&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        // The temporary takes the old handle and unloads it at the closing brace.
        Library dropped(std::exchange(handle_, std::exchange(other.handle_, nullptr)));
    }
    return *this;
}

}  // namespace os
