/*
 * Writes the connection files under fixed names into a test folder and makes connections that look
 * there, so a test can rewrite a file between two opens of the same connection.
 */
#include "tests/connection/ConnectionFiles.h"

#include <fstream>

#include "data/ConnectionSettings.h"
#include "tests/support/FbTestDatabase.h"

namespace velmora::test {

void ConnectionFiles::Write(const std::string& name, const std::string& content) const {
    WriteFile(folder_.File(name), content);
}

void ConnectionFiles::WriteConnections(const std::string& content) const {
    Write("dbxconnections.ini", content);
}

void ConnectionFiles::WriteDrivers(const std::string& content) const {
    Write("dbxdrivers.ini", content);
}

std::unique_ptr<db::TSQLConnection> ConnectionFiles::NewConnection() const {
    auto c = std::make_unique<db::TSQLConnection>("SQLConnection1", folder_.Path());
    data::ApplyConnectionSettings(*c);
    return c;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // Binary mode leaves a CR in front of the LF, so one is stripped here and "a\r\n" gives
        // "a" on every platform.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace velmora::test
