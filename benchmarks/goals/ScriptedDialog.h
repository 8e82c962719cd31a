// The whole dialog run by a host in this process, with a script that takes
// its steps inside the dialog's modal loop whenever the thread has nothing
// left to paint, to read or to handle: the dialog is "settled". Its first
// settling after ShowDlg was called is the end of the open (every window
// painted); a key's settling is the end of that key. Under Wine.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "host/VelmoraModule.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class DialogScript {
public:
    virtual ~DialogScript() = default;
    // The dialog settled at `when`: take the next step (it must give the
    // thread something to do, such as a key) and return true, or return
    // false to close the dialog.
    virtual bool Settled(HWND dialog, Clock::time_point when) = 0;
};

// Calls `show`, which shows a window of this thread's and returns once it
// is gone, and runs `script` until it closes the window. `show` returns its
// failure's text, empty when none. Throws std::runtime_error when the run
// fails, shows a message box or needs the watchdog.
void RunWatched(const std::function<std::string()>& show, DialogScript& script,
                UINT watchdogMs = 180000);

// RunWatched on ShowDlg.
void RunScripted(const host::VelmoraModule& module, DialogScript& script, UINT watchdogMs = 180000);

// Dispatches this thread's messages until `window` is destroyed: the bare
// program's run for RunWatched.
void RunUntilDestroyed(HWND window);

// The settling of a window of this thread's own (the bare program): pumps
// every message until the thread has nothing left to paint or to handle.
void PumpUntilSettled();

}  // namespace bench
