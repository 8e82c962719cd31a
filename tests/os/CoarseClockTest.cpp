// The coarse clock keeps pace with the precise one and lags it by less than
// its step: the wait box's show time counts on both.
#include <gtest/gtest.h>

#include <chrono>

#include "os/CoarseClock.h"

namespace {

using Precise = std::chrono::steady_clock;
using os::CoarseClock;

TEST(CoarseClock, MovesInStepsNoLargerThanItsStepAndKeepsPace) {
    const CoarseClock::duration step = CoarseClock::Step();
    ASSERT_GT(step, CoarseClock::duration::zero());
    const auto preciseStart = Precise::now();
    const auto coarseStart = CoarseClock::now();
    auto last = coarseStart;
    int moves = 0;
    while (Precise::now() - preciseStart < std::chrono::milliseconds(200)) {
        const auto now = CoarseClock::now();
        ASSERT_GE(now, last);
        ASSERT_LE(now - last, step) << "moved by more than a step";
        if (now != last) ++moves;
        last = now;
    }
    EXPECT_GT(moves, 0);
    const auto precise = Precise::now() - preciseStart;
    const auto coarse = CoarseClock::now() - coarseStart;
    // Each reading lags its moment by less than a step.
    EXPECT_LT(precise - coarse, step + std::chrono::milliseconds(2));
    EXPECT_LT(coarse - precise, step + std::chrono::milliseconds(2));
}

}  // namespace
