// What the window layer's tests find of their windows and do to them. They
// drive the windows with a step script (tests/support/win32/StepScript.h),
// whose watchdog ends the running loop with a quit request.
#pragma once

#include <windows.h>

#include "tests/support/win32/KeyInput.h"
#include "tests/support/win32/StepScript.h"
#include "tests/support/win32/ThreadWindows.h"
#include "tests/support/win32/WindowText.h"

namespace velmora::test {

// A left click at the centre of `hwnd`, through the system's mouse input.
void ClickAt(HWND hwnd);
// Whether any visible message box of the system ("#32770") is open in this thread.
bool AnyBoxOpen();
// Bounds of `hwnd` in its parent's client coordinates.
RECT RectInParent(HWND hwnd);

// Takes a quit request left in the queue (by a watchdog); true when one was.
bool DrainQuit();

}  // namespace velmora::test
