/*
 * Resolves a database connection from two ini files and a head code from a third.
 * ReadBareConnection finds each file through the registry or the folder, insists that it exists,
 * then reads the connection's values and follows its driver name to a section of the drivers file.
 * ReadBareHead makes no such check, so a missing file or key gives an empty string.
 */
#include "benchmarks/goals/BareSettings.h"

#include <windows.h>

#include <stdexcept>

namespace bench {
namespace {

std::string Profile(const std::string& path, const char* section, const char* key) {
    char value[1024] = "";
    GetPrivateProfileStringA(section, key, "", value, sizeof value, path.c_str());
    return value;
}

// The registry's file `value`, else `name` in `folder`.
std::string FileOf(const char* value, const char* name, const std::string& folder) {
    char stored[MAX_PATH] = "";
    DWORD size = sizeof stored;
    // An absent, non-string or empty value falls through to the folder's file.
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Borland\\DBExpress", value, RRF_RT_REG_SZ,
                     nullptr, stored, &size) == ERROR_SUCCESS &&
        stored[0])
        return stored;
    return folder + name;
}

std::string Existing(std::string path) {
    // The profile API returns the default for a missing file just as for a missing key, so only
    // this check tells the two apart.
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw std::runtime_error("no file " + path);
    return path;
}

}  // namespace

BareSource ReadBareConnection(const std::string& folder) {
    const std::string connections =
        Existing(FileOf("Connection Registry File", "dbxconnections.ini", folder));
    const std::string drivers = Existing(FileOf("Driver Registry File", "dbxdrivers.ini", folder));
    BareSource source{
        Profile(connections, "Orvalis", "Database"), Profile(connections, "Orvalis", "User_Name"),
        Profile(connections, "Orvalis", "Password"), Profile(connections, "Orvalis", "RoleName"),
        Profile(drivers, Profile(connections, "Orvalis", "DriverName").c_str(), "VendorLib")};
    // User, password and role may stay empty; without these two there is nothing to attach to or
    // to load.
    if (source.database.empty() || source.vendorLib.empty())
        throw std::runtime_error("the connection files name no database or client");
    return source;
}

std::string ReadBareHead(const std::string& folder) {
    return Profile(folder + "Velmora.ini", "Head", "Prod_id");
}

}  // namespace bench
