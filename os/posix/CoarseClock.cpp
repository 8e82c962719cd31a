#include "os/CoarseClock.h"

#include <time.h>

namespace os {
namespace {

CoarseClock::duration Millis(const timespec& t) {
    return CoarseClock::duration(int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000);
}

}  // namespace

CoarseClock::time_point CoarseClock::now() noexcept {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return time_point(Millis(t));
}

// A reading lags by less than the clock's resolution and the millisecond it
// is cut to.
CoarseClock::duration CoarseClock::Step() noexcept {
    timespec t{};
    clock_getres(CLOCK_MONOTONIC_COARSE, &t);
    return Millis(t) + duration(2);
}

}  // namespace os
