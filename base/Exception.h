// The module's exception types. Failures travel as exceptions inside the
// module and are caught at every boundary (window procedures, exports).
// Messages are 8-bit text in the ANSI code page, like the data.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A silent abort: ends the current handler without showing anything.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A text that should have been a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
