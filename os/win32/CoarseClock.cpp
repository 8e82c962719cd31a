#include "os/CoarseClock.h"

#include <windows.h>

namespace os {

CoarseClock::time_point CoarseClock::now() noexcept {
    return time_point(duration(GetTickCount64()));
}

// The tick count moves on at each of the system timer's interrupts, and is
// read in whole milliseconds: a reading lags by less than an interrupt's
// interval and a millisecond.
CoarseClock::duration CoarseClock::Step() noexcept {
    DWORD adjustment = 0, increment = 0;  // increment: in 100 ns units
    BOOL disabled = FALSE;
    if (!GetSystemTimeAdjustment(&adjustment, &increment, &disabled) || increment == 0)
        increment = 156250;  // the timer's usual interval
    return duration((increment + 9999) / 10000 + 1);
}

}  // namespace os
