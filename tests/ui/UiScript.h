// What the window layer's tests find of their windows and do to them; they
// drive the windows with a step script (tests/support/win32/StepScript.h),
// whose watchdog ends the running loop with a quit request.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/win32/KeyInput.h"
#include "tests/support/win32/StepScript.h"

namespace uitest {

using velmora::test::KeyDown;
using velmora::test::KeyUp;
using velmora::test::Step;
using velmora::test::StepScript;
using velmora::test::Tap;

// A left click at the centre of `hwnd`, through the system's mouse input.
void ClickAt(HWND hwnd);

// A visible top-level window of this thread of `class_name` (nullptr: any
// class) whose caption is `title`, or nullptr.
HWND FindThreadWindow(const wchar_t* class_name, const std::wstring& title);
// Whether any visible message box of the system ("#32770") is open in this thread.
bool AnyBoxOpen();
std::wstring Text(HWND hwnd);
// The texts of the children of `parent` of `class_name`, in z order.
std::vector<std::wstring> ChildTexts(HWND parent, const wchar_t* class_name);
// Bounds of `hwnd` in its parent's client coordinates.
RECT RectInParent(HWND hwnd);

// Takes a quit request left in the queue (by a watchdog); true when one was.
bool DrainQuit();

}  // namespace uitest
