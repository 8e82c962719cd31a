// A failure inside the driver: the status the C interface returns and the
// text error_message() gives for it. Thrown inside, caught at the interface.
#pragma once

#include <exception>
#include <string>

#include "driver/dbx_driver.h"

namespace dbx {

class DriverError : public std::exception {
public:
    DriverError(dbx_status status, std::string text) : status_(status), text_(std::move(text)) {}
    dbx_status Status() const noexcept { return status_; }
    const std::string& Text() const noexcept { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    dbx_status status_;
    std::string text_;
};

}  // namespace dbx
