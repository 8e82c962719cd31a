// The portable part of the dialog against the bare client API doing the
// same work in the same run, on a fresh database per size:
//   open   the head chain opening (connect, fetch every head through the
//          provider into CDS_DataMaster, the line follow for the first head)
//          against attach + fetch of the heads + fetch of the first head's
//          lines + detach;
//   write  one posted line reaching the database (CDS_DataSub's write-through
//          in a transaction of its own) against one prepared insert in a
//          transaction of its own.
// Embedded, and over the server when the test bed's server is up. Prints
// one table line per figure; not a test.
//
//   data_benchmark [RUNS]   (default 5; the write runs 10x as often)
//   data_benchmark write RUNS   the write-through alone, as goal lines
//                               (benchmarks/goals/Goal.h)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "BareIsc.h"
#include "Median.h"
#include "benchmarks/goals/Goal.h"
#include "data/HeadData.h"
#include "tests/hardening/Installation.h"
#include "tests/support/TestFolder.h"

namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;

const char* Platform() {
#ifdef _WIN32
    return "wine";
#else
    return "native";
#endif
}

const char* ModeName(FbMode mode) {
    return mode == FbMode::kEmbedded ? "embedded" : "server";
}

void Print(const char* what, FbMode mode, double product, double bare) {
    std::printf("| %-22s | %-6s | %-8s | %10.2f | %10.2f | %5.2f |\n", what, Platform(),
                ModeName(mode), product, bare, product / bare);
    std::fflush(stdout);
}

std::string Folder(const velmora::test::TestFolder& folder) {
#ifdef _WIN32
    return folder.Path() + "\\";
#else
    return folder.Path() + "/";
#endif
}

void MeasureOpen(FbMode mode, int heads, int runs) {
    FbTestDatabase db(mode);
    velmora::test::FillHeads(db, heads);
    velmora::test::TestFolder folder;
    velmora::test::WriteConnectionFiles(Folder(folder), db);
    isc::Client client(velmora::test::FbClientLibrary());
    bench::BareIsc bare(client);

    const auto [product, reference] = bench::MedianMs(
        runs,
        [&](int) {
            data::HeadData data(Folder(folder));
            data.Open();
            if (data.CDS_DataMaster.RecordCount() != heads) throw std::runtime_error("heads lost");
        },
        [&](int) {
            auto attachment = bare.Attach(db.Database(), false, db.User(), db.Password());
            if (bare.FetchAll(attachment, "select * from VELMORA_M") != heads)
                throw std::runtime_error("bare heads lost");
            bare.FetchAll(attachment, "select * from VELMORA_S where HEAD_NO = '0000001'");
        });
    Print(heads == 1000 ? "open, 1,000 heads" : "open, 100,000 heads", mode, product, reference);
}

// Median ms of one posted line written through, and of the bare insert.
std::pair<double, double> MeasureWrite(FbMode mode, int runs) {
    FbTestDatabase db(mode);
    velmora::test::FillHeads(db, 1000);
    velmora::test::TestFolder folder;
    velmora::test::WriteConnectionFiles(Folder(folder), db);
    isc::Client client(velmora::test::FbClientLibrary());
    bench::BareIsc bare(client);
    auto attachment = bare.Attach(db.Database(), false, db.User(), db.Password());
    auto insert = bare.Prepare(
        attachment, "insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values (?, ?, ?)");
    data::HeadData data(Folder(folder));
    data.Open();

    const auto [product, reference] = bench::MedianMs(
        runs,
        [&](int i) {
            data.CDS_DataSub.Append();
            data.CDS_DataSubLINE_NO.SetAsString(std::to_string(i % 100));
            data.CDS_DataSubLINE_NAME.SetAsString("posted " + std::to_string(i));
            data.CDS_DataSub.Post();
        },
        [&](int i) {
            bare.InsertRow(attachment, insert,
                           {"0000001", std::to_string(i % 100), "bare " + std::to_string(i)});
        });
    const auto rows =
        db.Query("select count(*) from VELMORA_S where LINE_NAME starting with 'posted'");
    if (rows.at(0).at(0) != std::to_string(runs)) throw std::runtime_error("posted lines lost");
    return {product, reference};
}

const char* Architecture() {
#if defined(__x86_64__)
    return "x86_64";
#else
    return "i686";
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const bool goals = argc > 1 && std::string(argv[1]) == "write";
    const int runs = std::atoi(argc > 1 + goals ? argv[1 + goals] : "5");
    try {
        for (FbMode mode : {FbMode::kEmbedded, FbMode::kServer}) {
            if (auto missing = velmora::test::FbModeMissing(mode)) {
                // The 32-bit client has no embedded engine; a goal over a
                // missing server is not met.
                if (goals && mode == FbMode::kEmbedded)
                    std::fprintf(stderr, "%s embedded: skipped (%s)\n", Architecture(),
                                 missing->c_str());
                else if (goals)
                    std::printf("| %s %s %s, write-through: skipped (%s) | | | | | NO |\n",
                                Platform(), Architecture(), ModeName(mode), missing->c_str());
                else
                    std::printf("| %s %s: skipped (%s) |\n", Platform(), ModeName(mode),
                                missing->c_str());
                continue;
            }
            if (goals) {
                const auto [product, bare] = MeasureWrite(mode, runs);
                bench::PrintRatioGoal(std::string(Platform()) + " " + Architecture() + " " +
                                          ModeName(mode) + ", write-through of one line (ms)",
                                      product, bare, 1.05);
                continue;
            }
            MeasureOpen(mode, 1000, runs);
            MeasureOpen(mode, 100000, runs);
            const auto [product, bare] = MeasureWrite(mode, runs * 10 + 1);
            Print("write-through, 1 line", mode, product, bare);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "data_benchmark: %s\n", e.what());
        return 1;
    }
    return 0;
}
