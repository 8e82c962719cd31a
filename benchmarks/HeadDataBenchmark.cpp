// Figures of the head and line data against the bare client API doing the
// same statements in the same run: opening the head dataset (every head,
// then its two line follows), one line follow, and the write-through of one
// posted line. Prints a table; not a test.
//
//   head_data_benchmark [heads...]   (default: 10000 100000)
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "BareIsc.h"
#include "data/HeadData.h"
#include "tests/datasets/DatabaseFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Median milliseconds of `ours` and `bare` over `runs` runs, taken in turns
// so that both see the same state of the machine; `prepare` runs untimed
// before each run of `ours`.
std::pair<double, double> MedianMs(int runs, const std::function<void(int)>& prepare,
                                   const std::function<void(int)>& ours,
                                   const std::function<void(int)>& bare) {
    // Index 0 collects the times of `ours` and index 1 those of `bare`; the inner loop's `w` picks
    // both the work and its vector.
    std::vector<double> times[2];
    for (int i = 0; i < runs; ++i) {
        for (int w = 0; w < 2; ++w) {
            // An empty std::function tests false, so passing {} for `prepare` skips this step.
            if (w == 0 && prepare) prepare(i);
            const auto start = Clock::now();
            (w == 0 ? ours : bare)(i);
            times[w].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    for (auto& t : times) std::sort(t.begin(), t.end());
    // With an odd count this is the true middle: 21 runs give index 10, with ten times on each
    // side. `runs` must be at least 1, since an empty vector has no element to read.
    return {times[0][times[0].size() / 2], times[1][times[1].size() / 2]};
}

// Gives the same key as the lpad in the filling block, so Code(0) is "H0000000" and finds the
// first head inserted there.
std::string Code(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "H%07d", i);
    return code;
}

void Print(const char* what, double ours, double bare) {
    std::printf("%-46s %10.3f ms %10.3f ms %7.2f\n", what, ours, bare, ours / bare);
}

void Run(int heads) {
    velmora::test::FbTestDatabase database;
    velmora::test::TestFolder folder;
    velmora::test::WriteConnectionFiles(folder, database);
    const std::string n = std::to_string(heads);
    // One block fills both tables in a single statement: each head gets the lines '01' and '02',
    // so 10000 heads make 20000 lines.
    database.Execute(
        "execute block as declare i integer = 0; declare c varchar(20); begin while (i < " + n +
        ") do begin c = 'H' || lpad(:i, 7, '0'); insert into VELMORA_M values (:c, 'head ' || "
        ":i); insert into VELMORA_S values (:c, '01', 'line one'); insert into VELMORA_S values "
        "(:c, '02', 'line two'); i = i + 1; end end");

    isc::Client client(velmora::test::FbClientLibrary());
    bench::BareIsc bare(client);
    auto db = bare.Attach(database.UnixFile(), false, database.User(), database.Password());
    const std::string lineSelect = "select * from VELMORA_S where HEAD_NO = '" + Code(0) + "'";

    data::HeadData data(folder.Path());
    data.Open();
    auto& master = data.CDS_DataMaster;

    std::printf("\n%d heads, %d lines%38s %13s %7s\n", heads, 2 * heads, "ours", "bare isc API",
                "ratio");
    const int openRuns = heads > 50000 ? 7 : 21;
    size_t memory = 0;
    // Closing is the untimed preparation, so each timed Open starts from a closed dataset.
    auto [ours, theirs] = MedianMs(
        openRuns, [&](int) { master.Close(); }, [&](int) { master.Open(); },
        [&](int) {
            bare.FetchAll(db, "select * from VELMORA_M");
            // Read twice on purpose, to match the two line follows that opening the head dataset
            // brings with it.
            bare.FetchAll(db, lineSelect);
            bare.FetchAll(db, lineSelect);
        });
    Print("open the head dataset (with its follows)", ours, theirs);
    // The last timed run left the dataset open. It is closed before the heap is read, so that the
    // difference below is the growth from one Open.
    master.Close();
    const size_t before = mallinfo2().uordblks;
    master.Open();
    memory = mallinfo2().uordblks - before;
    std::printf("%-46s %10.1f bytes\n", "  working copy, memory per head", double(memory) / heads);

    // Even runs step forward and odd runs step back, so the moves swing between two neighbouring
    // heads. The 401 runs make 201 steps forward and 200 back, a net move of one head.
    std::tie(ours, theirs) = MedianMs(
        401, {}, [&](int i) { master.MoveBy(i % 2 ? -1 : 1); },
        [&](int) { bare.FetchAll(db, lineSelect); });
    Print("one line follow", ours, theirs);

    auto& lines = data.CDS_DataSub;
    auto insert =
        bare.Prepare(db, "insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values (?, '09', ?)");
    // Read after the moves above, so the bare inserts go to the head that the dataset now stands
    // on, as the posted lines do.
    const std::string head = data.CDS_DataMasterHEAD_NO.AsString();
    std::tie(ours, theirs) = MedianMs(
        401,
        [&](int i) {
            // Appending the line and setting its fields happen in the untimed preparation; the
            // timed part is Post alone.
            lines.Append();
            data.CDS_DataSubLINE_NO.SetAsString("09");
            data.CDS_DataSubLINE_NAME.SetAsString("posted " + std::to_string(i));
        },
        [&](int) { lines.Post(); },
        [&](int i) { bare.InsertHead(db, insert, head, "bare " + std::to_string(i)); });
    Print("write-through of one posted line", ours, theirs);
    insert.Reset();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
    if (sizes.empty()) sizes = {10000, 100000};
    try {
        // Run builds a database of its own, so the sizes share no rows. An exception in one size
        // skips the sizes after it and ends the program with 1.
        for (int heads : sizes) Run(heads);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
