// The files an installation keeps beside the host executable, here beside
// the test program: Velmora.ini and the dbExpress connection and driver
// files, whose connection "Orvalis" names a test database. Written by the
// test, removed again when the object goes.
#pragma once

#include <string>

#include "tests/support/FbTestDatabase.h"

namespace velmora::test {

class HostInstallation {
public:
    // Writes the connection files for `db` and no Velmora.ini.
    explicit HostInstallation(const FbTestDatabase& db);
    ~HostInstallation();
    HostInstallation(const HostInstallation&) = delete;
    HostInstallation& operator=(const HostInstallation&) = delete;

    // Velmora.ini exactly as `bytes` (8-bit text, code page 950).
    void WriteSettings(const std::string& bytes) const;
    // Velmora.ini naming the head `code`.
    void SetHead(const std::string& code) const;
    void RemoveSettings() const;

    // dbxconnections.ini whose "Orvalis" opens `database`, with the `extra`
    // lines ("Lock Timeout=2\n") at the end of its section.
    void WriteConnections(const std::string& database, const std::string& extra = "") const;
    // dbxdrivers.ini whose Interbase driver is `library`.
    void WriteDrivers(const std::string& library) const;

    // `name` in the host executable's folder.
    static std::string File(const std::string& name);

private:
    const FbTestDatabase& db_;
};

}  // namespace velmora::test
