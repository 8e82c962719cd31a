// Drives a dialog from the thread that runs it: a timer of a message-only
// window polls the script's steps one per tick, each retried until it
// reports done. The modal loop that runs meanwhile (the dialog's, a message
// box's) dispatches the timer, so a step sees the dialog between two of its
// messages, and input a step injects has been handled before the next tick
// (a timer fires only when the queue holds nothing else).
//
// Watchdog: a script not finished within its bound fails the test and
// closes whatever of this thread is open (boxes, menus, the dialog) on every
// tick, so ShowDlg returns; should even that not end the run, a thread ends
// the process a while later.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <vector>

#include "tests/support/Watchdog.h"

namespace velmora::test {

// A step acts once its condition holds and returns true; false: poll again.
using Step = std::function<bool()>;

class DialogScript {
public:
    explicit DialogScript(std::vector<Step> steps,
                          std::chrono::milliseconds bound = std::chrono::seconds(30));
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    bool Finished() const { return next_ == steps_.size(); }
    bool TimedOut() const { return timed_out_; }

private:
    static void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD);
    void OnTick();
    void CloseEverything() const;

    std::vector<Step> steps_;
    size_t next_ = 0;
    DWORD started_;
    DWORD bound_ms_;
    bool timed_out_ = false;
    bool in_step_ = false;  // a step running its own modal loop (a box)
    HWND window_ = nullptr;
    Watchdog killer_;  // for a run that even closing everything does not end
};

}  // namespace velmora::test
