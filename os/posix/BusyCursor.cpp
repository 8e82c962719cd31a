/*
 * Does nothing at either end, so callers need no platform check.
 */
#include "os/BusyCursor.h"

namespace os {

BusyCursor::BusyCursor() = default;
BusyCursor::~BusyCursor() = default;

}  // namespace os
