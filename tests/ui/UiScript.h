// Drives a window under test from its own thread's message loop: a script
// of steps polled by a timer, each step retried until it reports done. The
// loop that runs meanwhile (a modal run, a message box) dispatches it.
//
// Watchdog: when the script is not finished within its bound, the test
// fails, every loop is ended by a quit request, and a thread kills the
// process if even that does not end it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/Watchdog.h"
#include "tests/support/win32/KeyInput.h"
#include "ui/framework/Window.h"

namespace uitest {

// A step acts once its condition holds and returns true; false: poll again.
using Step = std::function<bool()>;

class Script : public ui::Window {
public:
    explicit Script(std::vector<Step> steps, int bound_ms = 15000);

    bool Finished() const { return next_ == steps_.size(); }
    bool TimedOut() const { return timed_out_; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

private:
    void Tick();

    std::vector<Step> steps_;
    size_t next_ = 0;
    int ticks_left_;
    bool timed_out_ = false;
    velmora::test::Watchdog killer_;  // for a hang that even the quit request does not end
};

using velmora::test::KeyDown;
using velmora::test::KeyUp;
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
