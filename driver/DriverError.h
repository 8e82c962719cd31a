// A failure inside the driver: the status the C interface returns, the
// text error_message() gives for it and the kind error_kind() gives.
// Thrown inside, caught at the interface.
#pragma once

#include <exception>
#include <string>

#include "driver/dbx_driver.h"

namespace dbx {

class DriverError : public std::exception {
public:
    DriverError(dbx_status status, std::string text, dbx_error_kind kind = DBX_KIND_OTHER)
        : status_(status), kind_(kind), text_(std::move(text)) {}
    dbx_status Status() const noexcept { return status_; }
    dbx_error_kind Kind() const noexcept { return kind_; }
    const std::string& Text() const noexcept { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    dbx_status status_;
    dbx_error_kind kind_;
    std::string text_;
};

// What a connection reports of its last failure.
struct LastFailure {
    std::string text;
    dbx_error_kind kind = DBX_KIND_OTHER;
};

}  // namespace dbx
