// The bare program's reading of the installation's settings, as a plain
// Win32 program reads them: the two connection files found through the
// dbExpress registry key (else in the host executable's folder, as the
// dialog finds them) and read with the system's profile API, and the head
// that Velmora.ini names.
#pragma once

#include <string>

namespace bench {

struct BareSource {
    std::string database, user, password, role;
    std::string vendorLib;  // the client library the drivers file names
};

// The connection "Orvalis" of the connections file and its driver's
// section of the drivers file, `folder` (with its trailing backslash)
// standing for the host executable's. Throws std::runtime_error when a
// file is missing or names no database.
BareSource ReadBareConnection(const std::string& folder);

// Velmora.ini's head code in `folder`.
std::string ReadBareHead(const std::string& folder);

}  // namespace bench
