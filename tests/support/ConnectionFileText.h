// The text of the installation's two connection files for a test database,
// as the connection reads them at every connect.
#pragma once

#include <string>

#include "tests/support/FbTestDatabase.h"

namespace velmora::test {

// dbxconnections.ini: the section "Orvalis" naming `database` and its user,
// with `password` (the database's own when empty), then the `extra` lines.
std::string ConnectionsFileText(const FbTestDatabase& database, const std::string& extra = "",
                                const std::string& password = "");

// dbxdrivers.ini: the section "Interbase" with the driver library at
// `driver_unix_path` (written as this process sees it) and `vendor_lib`.
std::string DriversFileText(const std::string& driver_unix_path, const std::string& vendor_lib);

}  // namespace velmora::test
