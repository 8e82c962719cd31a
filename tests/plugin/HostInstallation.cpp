#include "tests/plugin/HostInstallation.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace velmora::test {
namespace {

constexpr const char* kFiles[] = {"Velmora.ini", "dbxconnections.ini", "dbxdrivers.ini"};

// Windows text: lines end in CR LF.
void WriteText(const std::string& name, const std::string& lines) {
    std::string text;
    for (char c : lines) {
        // Text that already had CR LF would end up with CR CR LF, so callers pass bare LF.
        if (c == '\n') text += '\r';
        text += c;
    }
    // Binary mode keeps the stream from adding a second CR.
    std::ofstream out(HostInstallation::File(name), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + HostInstallation::File(name));
}

}  // namespace

HostInstallation::HostInstallation(const FbTestDatabase& db) : db_(db) {
    RemoveSettings();
    WriteConnections(db.Database());
    WriteDrivers("dbexpint.dll");
}

HostInstallation::~HostInstallation() {
    // A file the test never wrote is no error here: the result is ignored.
    for (const char* name : kFiles) std::remove(File(name).c_str());
}

void HostInstallation::WriteSettings(const std::string& bytes) const {
    std::ofstream out(File("Velmora.ini"), std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + File("Velmora.ini"));
}

void HostInstallation::SetHead(const std::string& code) const {
    // WriteSettings converts nothing, so the CR LF is spelled out.
    WriteSettings("[Head]\r\nProd_id=" + code + "\r\n");
}

void HostInstallation::RemoveSettings() const {
    std::remove(File("Velmora.ini").c_str());
}

void HostInstallation::WriteConnections(const std::string& database,
                                        const std::string& extra) const {
    WriteText("dbxconnections.ini", "[Orvalis]\nDriverName=Interbase\nDatabase=" + database +
                                        "\nRoleName=RoleName\nUser_Name=" + db_.User() +
                                        "\nPassword=" + db_.Password() +
                                        "\nServerCharSet=\nSQLDialect=3\nBlobSize=200\n"
                                        "CommitRetain=False\nWaitOnLocks=True\n"
                                        "ErrorResourceFile=\nLocaleCode=0000\n"
                                        "Interbase TransIsolation=ReadCommited\n"
                                        "Trim Char=False\n" +
                                        extra);
}

void HostInstallation::WriteDrivers(const std::string& library) const {
    WriteText("dbxdrivers.ini",
              "[Installed Drivers]\nInterbase=1\n\n[Interbase]\nLibraryName=" + library +
                  "\nGetDriverFunc=getSQLDriverINTERBASE\nVendorLib=gds32.dll\n");
}

std::string HostInstallation::File(const std::string& name) {
    char path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string exe(path, n);
    // For "C:\t\a.exe" this keeps "C:\t\". Without a backslash npos + 1 wraps to 0 and `name`
    // stays relative.
    return exe.substr(0, exe.find_last_of('\\') + 1) + name;
}

}  // namespace velmora::test
