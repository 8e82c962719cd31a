// A test folder holding the two connection files, and a connection set up
// as the dialog's definition sets SQLConnection1, looking for its files in
// that folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/SQLConnection.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {

class ConnectionFiles {
public:
    // Writes `content` as the connections or drivers file of the folder.
    void WriteConnections(const std::string& content) const;
    void WriteDrivers(const std::string& content) const;
    void Write(const std::string& name, const std::string& content) const;

    // A new connection with the definition's settings, whose default folder
    // is this folder.
    std::unique_ptr<db::TSQLConnection> NewConnection() const;

    const TestFolder& Folder() const { return folder_; }

private:
    TestFolder folder_;
};

// The lines of a text file (none when it does not exist).
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace velmora::test
