#include "driver/DriverLoader.h"

namespace dbx {

LoadedDriver LoadedDriver::Load(const std::string& library, const std::string& entry,
                                const std::string& vendor_lib, const std::string& error_file) {
    LoadedDriver loaded;
    // Held from here on, with or without a driver object.
    loaded.driver_ = DriverHandle(nullptr, ReleaseDriver{os::Library::Load(library)});
    const os::Library& code = loaded.driver_.GetDeleter().library;
    if (!code.Loaded()) {
        loaded.failure_ = LoadFailure::Library;
        loaded.detail_ = "cannot load " + library;
        return loaded;
    }
    const auto get_driver = code.Function<dbx_get_driver_fn>(entry);
    if (!get_driver) {
        loaded.failure_ = LoadFailure::Entry;
        loaded.detail_ = library + " has no entry " + entry;
        return loaded;
    }
    dbx_driver* driver = nullptr;
    loaded.status_ = get_driver(vendor_lib.c_str(), error_file.c_str(), &driver);
    if (loaded.status_ != DBX_OK) {
        loaded.failure_ = LoadFailure::Driver;
        loaded.detail_ =
            entry + " failed with status " + std::to_string(loaded.status_) + " for " + vendor_lib;
        return loaded;
    }
    // Only the first two words are read before they prove the rest is ours;
    // a foreign object is never released through a table we cannot trust.
    if (!driver || driver->magic != DBX_MAGIC || driver->version != DBX_INTERFACE_VERSION ||
        !driver->api || driver->api->size < sizeof(dbx_api)) {
        loaded.failure_ = LoadFailure::Foreign;
        loaded.detail_ = library + " is not a driver of interface version " +
                         std::to_string(DBX_INTERFACE_VERSION);
        return loaded;
    }
    loaded.driver_.Reset(driver);
    return loaded;
}

}  // namespace dbx
