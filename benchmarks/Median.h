// Median durations of two works done in turns, so that both see the same
// state of the machine. Shared by the benchmark programs.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

inline double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Median durations, in milliseconds, of `runs` runs of each of the two works.
inline std::pair<double, double> MedianMs(int runs, const std::function<void(int)>& first,
                                          const std::function<void(int)>& second) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times[2];
    for (int i = 0; i < runs; ++i) {
        for (int w = 0; w < 2; ++w) {
            const auto start = Clock::now();
            (w == 0 ? first : second)(i);
            times[w].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    return {Median(times[0]), Median(times[1])};
}

}  // namespace bench
