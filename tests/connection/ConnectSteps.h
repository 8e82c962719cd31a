// A connection set up as the dialog's, over the recording driver, which
// writes each call it gets, in order, into the test folder's driver.log.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/connection/ConnectionFiles.h"

namespace velmora::test {

using LogLines = std::vector<std::string>;

class ConnectSteps : public ::testing::Test {
public:
    ConnectSteps() {
        files.WriteConnections(Connections());
        files.WriteDrivers(Drivers());
    }

    // The installation's section as the dialog expects it, plus `extra` lines.
    std::string Connections(const std::string& extra = "") const {
        return "[Orvalis]\n"
               "DriverName=Interbase\n"
               "Database=host:/data/orvalis.fdb\n"
               "RoleName=RoleName\n"
               "User_Name=SYSDBA\n"
               "Password=s3cret\n"
               "ServerCharSet=\n"
               "SQLDialect=3\n"
               "BlobSize=200\n"
               "CommitRetain=False\n"
               "WaitOnLocks=True\n"
               "ErrorResourceFile=" +
               log +
               "\n"
               "LocaleCode=0000\n"
               "Interbase TransIsolation=ReadCommited\n"
               "Trim Char=False\n" +
               extra;
    }
    std::string Drivers(const std::string& vendor = "gds32.dll") const {
        return "[Interbase]\n"
               "LibraryName=" RECORDING_DRIVER
               "\n"
               "GetDriverFunc=getSQLDriverINTERBASE\n"
               "VendorLib= " +
               vendor + " \n";
    }
    // Replaces the first line starting with `prefix` (or removes it when
    // `line` is empty).
    static std::string Edit(std::string content, const std::string& prefix,
                            const std::string& line) {
        size_t at = content.find("\n" + prefix);
        if (at == std::string::npos) return content;
        size_t end = content.find('\n', at + 1);
        content.replace(at + 1, end - at, line.empty() ? "" : line + "\n");
        return content;
    }

    LogLines Calls() const { return ReadLines(log); }
    void ClearCalls() const { std::remove(log.c_str()); }

    ConnectionFiles files;
    std::string log = files.Folder().File("driver.log");
};

}  // namespace velmora::test
