// The whole dialog under Wine, run by a host in this process:
//   paint    ShowDlg called until the dialog's first WM_PAINT has been
//            handled (then it is closed), with 1,000 and 100,000 heads,
//            against the bare client API fetching the same heads and the
//            first head's lines (attach, fetch, detach) in the same run;
//   longrun  the dialog RUNS times in a row, the process's figures sampled
//            every 50 runs.
// Embedded, and over the server when the test bed's server is up. Prints
// table lines; not a test.
//
//   dialog_benchmark paint [RUNS]     (default 5)
//   dialog_benchmark longrun [RUNS [EVERY [KEEP]]]   (default 500 runs, every 50)
// KEEP "driver", "client" or "both": the host holds that library loaded
// across the runs, as a host that uses it itself would (the dialog then no
// longer loads and frees it each run).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "BareIsc.h"
#include "Median.h"
#include "os/CodePage.h"
#include "tests/hardening/DialogProbe.h"
#include "tests/hardening/Installation.h"

namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;

const char* ModeName(FbMode mode) {
    return mode == FbMode::kEmbedded ? "embedded" : "server";
}

// The installation beside this executable, for `db`.
void Install(const FbTestDatabase& db) {
    const std::string folder = velmora::test::ExecutableFolderAnsi();
    velmora::test::WriteConnectionFiles(folder, db);
    velmora::test::WriteTextFile(folder + "Velmora.ini", "[Head]\r\nProd_id=0000001\r\n");
}

void MeasurePaint(const host::VelmoraModule& module, FbMode mode, int heads, int runs) {
    FbTestDatabase db(mode);
    velmora::test::FillHeads(db, heads);
    Install(db);
    isc::Client client(velmora::test::FbClientLibrary());
    bench::BareIsc bare(client);
    std::vector<double> paints, closes;
    const auto reference =
        bench::MedianMs(
            runs,
            [&](int) {
                auto run = velmora::test::RunDialogOnce(module);
                if (run.outcome.failed) throw std::runtime_error(run.outcome.message);
                if (run.firstPaintMs < 0 || run.timedOut) throw std::runtime_error("no paint");
                paints.push_back(run.firstPaintMs);
                closes.push_back(run.closeMs);
            },
            [&](int) {
                auto attachment = bare.Attach(db.Database(), false, db.User(), db.Password());
                bare.FetchAll(attachment, "select * from VELMORA_M");
                bare.FetchAll(attachment, "select * from VELMORA_S where HEAD_NO = '0000001'");
            })
            .second;
    const double paint = bench::Median(paints), close = bench::Median(closes);
    std::printf(
        "| open to first paint, %s heads | wine | %-8s | %10.2f | %10.2f | %5.2f |"
        " (close: %.0f ms)\n",
        heads == 1000 ? "1,000" : "100,000", ModeName(mode), paint, reference, paint / reference,
        close);
    std::fflush(stdout);
}

void LongRun(const host::VelmoraModule& module, int runs, int every, const std::string& keep) {
    FbTestDatabase db;
    velmora::test::FillHeads(db, 1000);
    Install(db);
    HMODULE kept[2] = {};
    if (keep == "driver" || keep == "both")
        kept[0] = LoadLibraryA(velmora::test::LocalPathOf(VELMORA_DRIVER).c_str());
    if (keep == "client" || keep == "both")
        kept[1] = LoadLibraryA(velmora::test::FbClientLibrary());
    const auto start = std::chrono::steady_clock::now();
    const auto samples = velmora::test::RunDialogRepeatedly(module, runs, every);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("| run | USER | GDI | handles | windows | private MB | working set MB |\n");
    for (const auto& s : samples)
        std::printf("| %d | %lu | %lu%s | %lu%s | %d | %.1f | %.1f |\n", s.run,
                    s.resources.userObjects, s.resources.gdiObjects, s.resources.counted ? "*" : "",
                    s.resources.handles, s.resources.counted ? "*" : "", s.resources.threadWindows,
                    s.resources.privateBytes / 1048576.0, s.resources.workingSetBytes / 1048576.0);
    std::printf("%d runs in %.1f s (%.0f ms a run)%s\n", runs, seconds, 1000 * seconds / runs,
                keep.empty() ? "" : (", kept loaded: " + keep).c_str());
    for (HMODULE library : kept)
        if (library) FreeLibrary(library);
}

BOOL CALLBACK AddClass(HWND window, LPARAM classes) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    reinterpret_cast<std::string*>(classes)->append(" ").append(os::WideToUtf8(name));
    return TRUE;
}

BOOL CALLBACK AddWindowClasses(HWND window, LPARAM classes) {
    AddClass(window, classes);
    EnumChildWindows(window, AddClass, classes);
    return TRUE;
}

// The windows of the dialog's thread at its first paint, with their classes.
void CountWindows(const host::VelmoraModule& module) {
    FbTestDatabase db;
    velmora::test::FillHeads(db, 1000);
    Install(db);
    int windows = -1;
    std::string classes;
    const auto run = velmora::test::RunDialogOnce(module, 30000, [&](HWND) {
        windows = velmora::test::SampleResources().threadWindows;
        EnumThreadWindows(GetCurrentThreadId(), AddWindowClasses, LPARAM(&classes));
    });
    if (run.outcome.failed) throw std::runtime_error(run.outcome.message);
    std::printf("windows of the dialog's thread at the first paint: %d:%s\n", windows,
                classes.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "paint";
    try {
        host::VelmoraModule module(os::AnsiToWide(velmora::test::LocalPathOf(VELMORA_MODULE)));
        if (what == "longrun") {
            LongRun(module, argc > 2 ? std::atoi(argv[2]) : 500, argc > 3 ? std::atoi(argv[3]) : 50,
                    argc > 4 ? argv[4] : "");
            return 0;
        }
        if (what == "windows") {
            CountWindows(module);
            return 0;
        }
        const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
        for (FbMode mode : {FbMode::kEmbedded, FbMode::kServer}) {
            if (auto missing = velmora::test::FbModeMissing(mode)) {
                std::printf("| wine %s: skipped (%s) |\n", ModeName(mode), missing->c_str());
                continue;
            }
            MeasurePaint(module, mode, 1000, runs);
            MeasurePaint(module, mode, 100000, runs);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dialog_benchmark: %s\n", e.what());
        return 1;
    }
    return 0;
}
