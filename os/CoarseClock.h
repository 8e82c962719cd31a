// A monotonic clock that is read without a system call: the tick count the
// system keeps in memory. It moves in steps of up to Step(), so a moment it
// reads may lie up to one step behind the true one. For stamping calls that
// come by the million (reading the precise clock costs more than a row's
// fetch under some systems), where being a step late does not matter.
#pragma once

#include <chrono>
#include <cstdint>

namespace os {

struct CoarseClock {
    using rep = int64_t;
    using period = std::milli;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<CoarseClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
    // The largest step the clock moves by.
    static duration Step() noexcept;
};

}  // namespace os
