// What a trace line names a moment and a process by.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace os {

uint32_t CurrentProcessId();

// `when` in local time, to the millisecond: "2027-01-03 21:42:05.123".
std::string LocalTimeText(std::chrono::system_clock::time_point when);

}  // namespace os
