// psapi.h needs windows.h first.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "benchmarks/goals/Goal.h"
#include "benchmarks/goals/Measures.h"
#include "benchmarks/goals/ScriptedDialog.h"
#include "benchmarks/goals/Setup.h"
#include "tests/hardening/Installation.h"
#include "tests/support/win32/ChildProcess.h"

namespace bench {
namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;

struct Memory {
    double workingSet = 0, peak = 0;  // bytes
};

// Takes both figures of the calling process in one call, so each side must call it in its own
// process while its window and rows still exist.
Memory Sample() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {static_cast<double>(counters.WorkingSetSize),
            static_cast<double>(counters.PeakWorkingSetSize)};
}

class MemoryScript : public DialogScript {
public:
    // Samples at the first settled moment, while the dialog is still open; false asks for no
    // further step.
    bool Settled(HWND, Clock::time_point) override {
        memory = Sample();
        return false;
    }
    Memory memory;
};

// Runs this executable with `arguments` and waits for it; its figures come
// back in a file, since the peak is a whole process's.
Memory RunChild(const std::string& arguments) {
    const std::string out = HereFolder() + "memory-figures.txt";
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The quotes keep paths with spaces whole, so that the child finds the output path in argv[2]
    // and the side in argv[3].
    std::string command = "\"";
    command.append(self, length).append("\" memory-child \"").append(out).append("\" ");
    command += arguments;
    const DWORD code = velmora::test::ChildProcess(command).Wait();
    Memory memory;
    std::ifstream in(out);
    // The exit code is tested first, so figures left in the file by an earlier run are not taken
    // for those of a failed child.
    if (code != 0 || !(in >> memory.workingSet >> memory.peak))
        throw std::runtime_error("the memory child failed: " + command);
    return memory;
}

}  // namespace

// Measures both sides at 1,000 heads and at `heads`, which must be larger: the difference cancels
// the fixed cost of a process and leaves the bytes a head. At 1,000,000 heads, a growth of
// 79,920,000 bytes over 999,000 heads is 80 a head, and if that is the bare program's figure the
// limit is 88.
void MeasureMemory(int heads) {
    const int few = 1000;
    Memory velmora[2], bare[2];  // at `few` heads, at `heads` heads
    for (int i = 0; i < 2; ++i) {
        FbTestDatabase db(FbMode::kEmbedded);
        velmora::test::FillHeads(db, i == 0 ? few : heads);
        Install(db);
        velmora[i] = RunChild("velmora");
        bare[i] = RunChild("bare");
    }
    const std::string at = std::string(Where()) + " embedded, " +
                           (heads == 1000000 ? "1,000,000" : std::to_string(heads)) + " heads, ";
    PrintRatioGoal(at + "working set when painted (MB)", velmora[1].workingSet / 1048576,
                   bare[1].workingSet / 1048576, 1.05);
    PrintRatioGoal(at + "peak working set (MB)", velmora[1].peak / 1048576, bare[1].peak / 1048576,
                   1.15);
    const double more = heads - few;
    const double bareBytes = (bare[1].workingSet - bare[0].workingSet) / more;
    PrintLimitGoal(at + "bytes a head (working set; the bare program's + 8)",
                   (velmora[1].workingSet - velmora[0].workingSet) / more, bareBytes,
                   bareBytes + 8);
}

int MemoryChild(const host::VelmoraModule& module, int argc, char** argv) {
    if (argc < 4) throw std::runtime_error("memory-child OUT velmora|bare ...");
    const std::string side = argv[3];
    Memory memory;
    if (side == "velmora") {
        MemoryScript script;
        RunScripted(module, script);
        memory = script.memory;
    } else {
        BareDialog dialog(HereFolder());
        // The window paints only as its messages run, so the sample has to wait for them; `dialog`
        // stays in scope until it is taken.
        PumpUntilSettled();
        memory = Sample();
    }
    std::ofstream out(argv[2], std::ios::trunc);
    // Written as whole numbers because a stream prints a double with six digits by default:
    // 123456789 would become 1.23457e+08.
    out << static_cast<long long>(memory.workingSet) << ' ' << static_cast<long long>(memory.peak)
        << '\n';
    // A failed write becomes exit code 1, which RunChild turns into an exception.
    return out.flush() ? 0 : 1;
}

}  // namespace bench
