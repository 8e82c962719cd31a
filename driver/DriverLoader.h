// Loading a driver library and taking its driver object, with the checks
// that tell a driver of ours from a foreign library of the same name: the
// magic word, the interface version and the size of the function table.
#pragma once

#include <string>

#include "base/UniqueHandle.h"
#include "driver/dbx_driver.h"
#include "os/Library.h"

namespace dbx {

enum class LoadFailure {
    None,
    Library,  // the driver library cannot be loaded
    Entry,    // it has no such entry function
    Driver,   // the entry function returned a failure status (`status`)
    Foreign,  // what it handed out is not a driver of this interface
};

// Gives the driver object back through its own table, then lets go of the
// library that code lives in.
struct ReleaseDriver {
    os::Library library;
    void operator()(dbx_driver* driver) const noexcept { driver->api->driver_release(driver); }
};

// Owns the library and the driver object; releases the driver first.
class LoadedDriver {
public:
    static LoadedDriver Load(const std::string& library, const std::string& entry,
                             const std::string& vendor_lib, const std::string& error_file);

    bool Ok() const { return failure_ == LoadFailure::None; }
    LoadFailure Failure() const { return failure_; }
    dbx_status Status() const { return status_; }
    // What went wrong, in words, for logs and test output.
    const std::string& Detail() const { return detail_; }
    dbx_driver* Driver() const { return driver_.Get(); }
    const dbx_api& Api() const { return *driver_.Get()->api; }

private:
    using DriverHandle = base::UniqueHandle<dbx_driver*, ReleaseDriver>;

    DriverHandle driver_;
    LoadFailure failure_ = LoadFailure::None;
    dbx_status status_ = DBX_OK;
    std::string detail_;
};

}  // namespace dbx
