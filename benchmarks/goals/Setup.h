// What every goals measure sets up: the installation beside this executable
// for a test database (the dialog reads it there), the bare program's view
// of the same connection, and the medians of two works taken in turns.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/goals/BareDialog.h"
#include "tests/support/FbTestDatabase.h"

namespace bench {

// "wine x86_64" or "wine i686": the first words of every measure's name.
const char* Where();

// This executable's folder, with its trailing backslash (ANSI).
std::string HereFolder();

// Writes the connection files and Velmora.ini (head "0000001") beside this
// executable. `database`, when given, replaces the database's own text.
void Install(const velmora::test::FbTestDatabase& db, const std::string& database = "");

// Medians, in ms, of two works that time themselves (each returns its own
// figure), `runs` times each in turns after one run of each not counted.
std::pair<double, double> MedianTurns(int runs, const std::function<double()>& velmora,
                                      const std::function<double()>& bare);
// The same for any number of works, their medians in their order.
std::vector<double> MedianTurns(int runs, const std::vector<std::function<double()>>& works);

// Rewrites the drivers file beside this executable to name the driver
// library at `driver` (a Unix path).
void InstallDriver(const std::string& driver);

// Adds `count` lines to the head "0000001" in one statement.
void FillLines(velmora::test::FbTestDatabase& db, int count);

}  // namespace bench
