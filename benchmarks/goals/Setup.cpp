#include "benchmarks/goals/Setup.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "benchmarks/Median.h"
#include "tests/hardening/DialogProbe.h"
#include "tests/hardening/Installation.h"
#include "tests/support/ConnectionFileText.h"

namespace bench {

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
// hour back, as a reader that keeps what it parsed would find them.
void Age(const std::string& path) {
    namespace fs = std::filesystem;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

}  // namespace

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
    for (const auto& work : works) work();
    std::vector<std::vector<double>> times(works.size());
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
    Age(HereFolder() + "dbxdrivers.ini");
}

void FillLines(velmora::test::FbTestDatabase& db, int count) {
    db.Execute("execute block as declare i integer = 0; begin while (i < " + std::to_string(count) +
               ") do begin insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values "
               "('0000001', mod(:i, 100), 'line ' || :i); i = i + 1; end end");
}

}  // namespace bench
