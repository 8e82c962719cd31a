/*
 * Runs a list of steps from a window timer. Each tick reaches OnTick through the object pointer
 * stored in the window, checks the time limit, then calls the current step and advances when it
 * returns true. Once timed out, no further step runs.
 */
#include "tests/support/win32/StepScript.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

constexpr UINT kTickMs = 30;
// Added to the script's bound for killer_: the default 30 s bound gives 50 s.
constexpr DWORD kKillAfterTimeoutMs = 20000;
constexpr int kTimedOutQuit = 99;

}  // namespace

StepScript::StepScript(std::vector<Step> steps, std::chrono::milliseconds bound, Rescue rescue)
    : steps_(std::move(steps)),
      started_(GetTickCount()),
      bound_ms_(DWORD(bound.count())),
      rescue_(std::move(rescue)),
      killer_(bound + std::chrono::milliseconds(kKillAfterTimeoutMs)) {
    window_.Reset(CreateWindowExW(0, L"STATIC", L"step script", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, nullptr, nullptr));
    // Set before the timer starts, since Tick dereferences this pointer without a check.
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_.Get(), 1, kTickMs, &StepScript::Tick);
}

StepScript::~StepScript() {
    KillTimer(window_.Get(), 1);
}

void CALLBACK StepScript::Tick(HWND window, UINT, UINT_PTR, DWORD) {
    reinterpret_cast<StepScript*>(GetWindowLongPtrW(window, GWLP_USERDATA))->OnTick();
}

void StepScript::OnTick() {
    // A step's own loop can dispatch this timer again; returning here keeps the step from being
    // re-entered, and also skips the timeout check meanwhile.
    if (in_step_) return;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (!timed_out_ && !Finished() && GetTickCount() - started_ > bound_ms_) {
        timed_out_ = true;
        ADD_FAILURE() << "the script timed out at step " << next_ + 1 << " of " << steps_.size();
        if (!rescue_) PostQuitMessage(kTimedOutQuit);
    }
    if (timed_out_) {
        if (rescue_) rescue_();
        return;
    }
    if (Finished()) return;
    in_step_ = true;
    bool done = steps_[next_]();
    in_step_ = false;
    if (done) ++next_;
}

Step Do(std::function<void()> action) {
    return [action = std::move(action)] {
        action();
        return true;
    };
}

Step WaitFor(std::function<bool()> condition) {
    return condition;
}

void Append(std::vector<Step>& steps, std::vector<Step> more) {
    for (Step& step : more) steps.push_back(std::move(step));
}

}  // namespace velmora::test
