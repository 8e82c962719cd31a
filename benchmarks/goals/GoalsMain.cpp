// The goals benchmark of the Windows build, under Wine: each mode measures
// Velmora against its fair baseline in the same run and prints goal lines
// (benchmarks/goals/Goal.h). scripts/bench.sh --goals runs them all.
//
//   goals_benchmark open embedded|server RUNS
//   goals_benchmark keys KEYS
//   goals_benchmark messages
//   goals_benchmark connect RUNS
//   goals_benchmark memory HEADS
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "benchmarks/goals/Measures.h"
#include "os/CodePage.h"
#include "tests/hardening/DialogProbe.h"

int main(int argc, char** argv) {
    using velmora::test::FbMode;
    const std::string what = argc > 1 ? argv[1] : "";
    const auto number = [&](int at, int otherwise) {
        return argc > at ? std::atoi(argv[at]) : otherwise;
    };
    try {
        host::VelmoraModule module(os::AnsiToWide(velmora::test::LocalPathOf(VELMORA_MODULE)));
        if (what == "open") {
            const bool server = argc > 2 && std::string(argv[2]) == "server";
            bench::MeasureOpen(module, server ? FbMode::kServer : FbMode::kEmbedded, number(3, 11));
        } else if (what == "keys") {
            bench::MeasureKeys(module, number(2, 40));
        } else if (what == "messages") {
            bench::MeasureMessages(module);
        } else if (what == "connect") {
            bench::MeasureConnect(number(2, 21));
        } else if (what == "memory") {
            bench::MeasureMemory(number(2, 1000000));
        } else if (what == "memory-child") {
            return bench::MemoryChild(module, argc, argv);
        } else {
            std::fprintf(stderr, "goals_benchmark open|keys|messages|connect|memory ...\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "goals_benchmark %s: %s\n", what.c_str(), e.what());
        return 1;
    }
    return 0;
}
