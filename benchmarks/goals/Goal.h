// One line of the goals table that scripts/bench.sh --goals collects:
//   | measure | Velmora | baseline | ratio | goal | met |
// Every goals program prints only such lines on stdout (notes go to
// stderr), so the script can gather them as they are.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

// Velmora's figure within `maxRatio` times the baseline's.
inline void PrintRatioGoal(const std::string& measure, double velmora, double baseline,
                           double maxRatio) {
    const double ratio = baseline > 0 ? velmora / baseline : 0;
    std::printf("| %s | %.2f | %.2f | %.2f | <= %.2fx | %s |\n", measure.c_str(), velmora, baseline,
                ratio, maxRatio, baseline > 0 && ratio <= maxRatio ? "yes" : "NO");
    std::fflush(stdout);
}

// Velmora's figure at most `limit` (a count or a size: no ratio is set).
inline void PrintLimitGoal(const std::string& measure, double velmora, double baseline,
                           double limit) {
    const double ratio = baseline > 0 ? velmora / baseline : 0;
    std::printf("| %s | %.0f | %.0f | %.2f | <= %.0f | %s |\n", measure.c_str(), velmora, baseline,
                ratio, limit, velmora <= limit ? "yes" : "NO");
    std::fflush(stdout);
}

}  // namespace bench
