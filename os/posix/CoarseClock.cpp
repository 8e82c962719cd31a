#include "os/CoarseClock.h"

#include <time.h>

namespace os {
namespace {

CoarseClock::duration Micros(const timespec& t) {
    return CoarseClock::duration(int64_t{t.tv_sec} * 1000000 + t.tv_nsec / 1000);
}

}  // namespace

CoarseClock::time_point CoarseClock::now() noexcept {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return time_point(Micros(t));
}

CoarseClock::duration CoarseClock::Step() noexcept {
    timespec t{};
    clock_getres(CLOCK_MONOTONIC_COARSE, &t);
    return Micros(t) + duration(1);  // a step cut to whole microseconds is rounded up
}

}  // namespace os
