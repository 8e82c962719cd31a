// One host process running the whole dialog many times in a row: what a run
// takes from the process (USER and GDI objects, handles, windows, private
// memory) must be given back, so the figures stay flat from run to run.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/hardening/DialogProbe.h"
#include "tests/hardening/Installation.h"

namespace {

using velmora::test::FbTestDatabase;

constexpr int kRuns = 100;
constexpr int kEvery = 10;
constexpr int kFailedRuns = 40;

std::wstring Wide(const std::string& ansi) {
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
    return wide;
}

TEST(LongRun, RepeatedDialogRunsGiveBackWhatTheyTake) {
    VELMORA_NEED_FB(velmora::test::DefaultFbMode());
    FbTestDatabase db;
    velmora::test::FillHeads(db, 1000);
    const std::string folder = velmora::test::ExecutableFolderAnsi();
    velmora::test::WriteConnectionFiles(folder, db);
    velmora::test::WriteTextFile(folder + "Velmora.ini", "[Head]\r\nProd_id=0000001\r\n");
    host::VelmoraModule module(Wide(velmora::test::LocalPathOf(VELMORA_MODULE)));

    const auto samples = velmora::test::RunDialogRepeatedly(module, kRuns, kEvery);
    for (const auto& s : samples)
        std::printf(
            "run %3d: USER %lu GDI %lu handles %lu windows %d private %.1f MB "
            "working set %.1f MB%s\n",
            s.run, s.resources.userObjects, s.resources.gdiObjects, s.resources.handles,
            s.resources.threadWindows, s.resources.privateBytes / 1048576.0,
            s.resources.workingSetBytes / 1048576.0,
            s.resources.counted ? " (GDI, handles counted by probing)" : "");

    // The first runs fill caches (fonts, the engine's pages); compare from
    // the second sample on.
    const auto& from = samples.at(1).resources;
    const auto& to = samples.back().resources;
    EXPECT_EQ(to.threadWindows, 0) << "a window of the dialog outlived its run";
    EXPECT_LE(to.userObjects, from.userObjects + 5);
    EXPECT_LE(to.gdiObjects, from.gdiObjects + 5);
    EXPECT_LE(to.handles, from.handles + 10);
    EXPECT_LE(to.privateBytes, from.privateBytes + 8 * 1048576ull);
    EXPECT_LE(to.workingSetBytes, from.workingSetBytes + 2 * 1048576ull);
    EXPECT_NE(GetModuleHandleW(L"dbexpint.dll"), nullptr) << "the driver library was unloaded";
}

// Every run loads the driver library, which connects and fails: the host
// carries on, so whatever a failed run takes must be given back too.
TEST(LongRun, RepeatedFailedRunsGiveBackWhatTheyTake) {
    VELMORA_NEED_FB(velmora::test::DefaultFbMode());
    FbTestDatabase db;
    const std::string folder = velmora::test::ExecutableFolderAnsi();
    velmora::test::WriteConnectionFiles(folder, db,
                                        "Database=" + db.Database() + ".missing/none.fdb\n");
    velmora::test::WriteTextFile(folder + "Velmora.ini", "[Head]\r\nProd_id=0000001\r\n");
    host::VelmoraModule module(Wide(velmora::test::LocalPathOf(VELMORA_MODULE)));

    std::vector<velmora::test::ResourceSample> samples;
    for (int run = 1; run <= kFailedRuns; ++run) {
        const velmora::test::DialogRun outcome = velmora::test::RunDialogOnce(module);
        ASSERT_TRUE(outcome.outcome.failed) << "run " << run << " opened a dialog";
        ASSERT_NE(GetModuleHandleW(L"dbexpint.dll"), nullptr)
            << "run " << run << " unloaded the driver library";
        if (run % kEvery == 0) {
            samples.push_back(velmora::test::SampleResources());
            std::printf("failed run %2d: handles %lu GDI %lu windows %d\n", run,
                        samples.back().handles, samples.back().gdiObjects,
                        samples.back().threadWindows);
        }
    }
    const auto& from = samples.front();
    const auto& to = samples.back();
    EXPECT_EQ(to.threadWindows, 0);
    EXPECT_LE(to.gdiObjects, from.gdiObjects + 5);
    EXPECT_LE(to.handles, from.handles + 10);
}

}  // namespace
