// The database layer's error. Failures of the connection itself carry the
// component's name as a prefix ("SQLConnection1: ..."); the caller builds
// that text with Named().
#pragma once

#include "base/Exception.h"

class EDatabaseError : public Exception {
public:
    using Exception::Exception;

    static EDatabaseError Named(std::string_view component, std::string_view message) {
        return EDatabaseError(std::string(component) + ": " + std::string(message));
    }
};
