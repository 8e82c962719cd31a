/*
 * SetCursor returns the pointer it replaces, which the destructor sets again.
 */
#include "os/BusyCursor.h"

#include <windows.h>

namespace os {

BusyCursor::BusyCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

BusyCursor::~BusyCursor() {
    SetCursor(static_cast<HCURSOR>(previous_));
}

}  // namespace os
