// Drives windows under test from the thread that runs them: a timer of a
// message-only window runs a script of steps, one per tick, each retried
// until it reports done. The loop that runs meanwhile (a form's modal run,
// a message box, ShowDlg's dialog) dispatches the timer, so a step sees the
// windows between two of their messages, and input a step injects has been
// handled before the next tick (a timer fires only when the queue holds
// nothing else). A step that runs a loop of its own (a box) gets no tick
// until it returns.
//
// Watchdog: a script not finished within its bound fails the test, and from
// then on each tick calls its rescue, which must end the loops that run (by
// default one quit request); should even that not end the run, a thread
// ends the process a while later.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <vector>

#include "tests/support/Watchdog.h"
#include "ui/framework/Window.h"

namespace velmora::test {

// A step acts once its condition holds and returns true; false: poll again.
using Step = std::function<bool()>;

class StepScript {
public:
    using Rescue = std::function<void()>;

    explicit StepScript(std::vector<Step> steps,
                        std::chrono::milliseconds bound = std::chrono::seconds(30),
                        Rescue rescue = {});
    ~StepScript();
    StepScript(const StepScript&) = delete;
    StepScript& operator=(const StepScript&) = delete;

    bool Finished() const { return next_ == steps_.size(); }
    bool TimedOut() const { return timed_out_; }

private:
    static void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD);
    void OnTick();

    std::vector<Step> steps_;
    size_t next_ = 0;
    DWORD started_;
    DWORD bound_ms_;
    Rescue rescue_;
    bool timed_out_ = false;
    bool in_step_ = false;  // a step running its own loop (a box)
    ui::WindowHandle window_;
    Watchdog killer_;  // for a run that even the rescue does not end
};

// Steps every script may use.
Step Do(std::function<void()> action);  // runs `action` once
Step WaitFor(std::function<bool()> condition);
// Adds `more` to the end of `steps`.
void Append(std::vector<Step>& steps, std::vector<Step> more);

}  // namespace velmora::test
