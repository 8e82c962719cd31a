/*
 * Prepares what the measures run on and takes their medians. Install writes the files beside the
 * executable and InstallDriver later replaces the drivers file alone; both finish with Age, which
 * dates the files an hour back. MedianTurns runs works that time themselves, so whatever they do
 * outside their own clock stays out of the figures.
 */
#include "benchmarks/goals/Setup.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

#include "benchmarks/Median.h"
#include "tests/hardening/DialogProbe.h"
#include "tests/hardening/Installation.h"
#include "tests/support/ConnectionFileText.h"

namespace bench {

// Chosen when compiled, by the target of this build.
const char* Where() {
#ifdef _WIN64
    return "wine x86_64";
#else
    return "wine i686";
#endif
}

std::string HereFolder() {
    return velmora::test::ExecutableFolderAnsi();
}

namespace {

// An installation's files were written long before the dialog runs: an
// hour back, as a reader that keeps what it parsed would find them. To the
// system clock's 100 ns, so files of two installations never share a time.
void Age(const std::string& path) {
    // The right to write attributes is enough to set a time. OPEN_EXISTING makes a missing file an
    // error instead of creating it.
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // Joined to 64 bits so that the subtraction can borrow from the high half.
    ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
    // 3600 seconds of 10,000,000 ticks of 100 ns: 36,000,000,000, more than 32 bits hold.
    time.QuadPart -= 3600ull * 10000000ull;
    const FILETIME written{time.LowPart, time.HighPart};
    // Only the last write time changes; null leaves the creation and access times alone.
    const BOOL set = SetFileTime(file, nullptr, nullptr, &written);
    // Closed before the result is checked, so the throw does not leak the handle.
    CloseHandle(file);
    if (!set) throw std::runtime_error("cannot date " + path);
}

}  // namespace

// All files are written before they are aged, since a later write would set the time to now again.
void Install(const velmora::test::FbTestDatabase& db, const std::string& database) {
    const std::string folder = HereFolder();
    // Lines given first in the section win over the usual ones.
    velmora::test::WriteConnectionFiles(folder, db,
                                        database.empty() ? "" : "Database=" + database + "\n");
    velmora::test::WriteTextFile(folder + "Velmora.ini", "[Head]\r\nProd_id=0000001\r\n");
    for (const char* name : {"dbxconnections.ini", "dbxdrivers.ini", "Velmora.ini"})
        Age(folder + name);
}

std::pair<double, double> MedianTurns(int runs, const std::function<double()>& velmora,
                                      const std::function<double()>& bare) {
    const std::vector<double> medians = MedianTurns(runs, {velmora, bare});
    return {medians[0], medians[1]};
}

std::vector<double> MedianTurns(int runs, const std::vector<std::function<double()>>& works) {
    // One uncounted run of each, so that first-time loading does not weigh on the medians.
    for (const auto& work : works) work();
    std::vector<std::vector<double>> times(works.size());
    // Two works and three runs go A B A B A B, so a machine that slows down on the way burdens
    // both alike.
    for (int i = 0; i < runs; ++i)
        for (size_t w = 0; w < works.size(); ++w) times[w].push_back(works[w]());
    std::vector<double> medians;
    for (auto& figures : times) medians.push_back(Median(figures));
    return medians;
}

void InstallDriver(const std::string& driver) {
    velmora::test::WriteTextFile(
        HereFolder() + "dbxdrivers.ini",
        velmora::test::DriversFileText(driver, velmora::test::FbClientLibrary()));
    // The time has moved on since the last rewrite, so the file gets a new date although it still
    // lies an hour back.
    Age(HereFolder() + "dbxdrivers.ini");
}

void FillLines(velmora::test::FbTestDatabase& db, int count) {
    db.Execute("execute block as declare i integer = 0; begin while (i < " + std::to_string(count) +
               ") do begin insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values "
               "('0000001', mod(:i, 100), 'line ' || :i); i = i + 1; end end");
}

}  // namespace bench
