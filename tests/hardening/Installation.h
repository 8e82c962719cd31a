// The files of an installation the dialog reads, written for a test
// database: the connection section "Orvalis", the driver section
// "Interbase" (the build's driver library by its full path) and
// Velmora.ini. Shared by the hardening tests and the benchmarks.
#pragma once

#include <string>

#include "tests/support/FbTestDatabase.h"

namespace velmora::test {

// The connection file's text for `db`; `extra` lines come first in the
// section, so they win over the usual entries of the same name.
std::string ConnectionsIni(const FbTestDatabase& db, const std::string& extra = "");
// The driver file's text, naming `vendorLib` as the client library.
std::string DriversIni(const std::string& vendorLib = FbClientLibrary());
// Writes the two connection files into `folder` (a local path with its
// trailing separator).
void WriteConnectionFiles(const std::string& folder, const FbTestDatabase& db,
                          const std::string& extra = "",
                          const std::string& vendorLib = FbClientLibrary());
void WriteTextFile(const std::string& path, const std::string& content);

// Adds `count` heads ("0000001", ...) in one statement and `lines` lines to
// the first of them.
void FillHeads(FbTestDatabase& db, int count, int lines = 5);

}  // namespace velmora::test
