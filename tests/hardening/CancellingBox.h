// The wait box without a window, for the data-layer tests of waits: it
// notes when it opened and presses Cancel at its first look when told to.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "ui/boxes/rules/WaitWatch.h"

namespace velmora::test {

class CancellingBox : public ui::TWaitPresenter {
public:
    using Clock = std::chrono::steady_clock;
    explicit CancellingBox(bool pressCancel) : press_cancel_(pressCancel) {}
    void Open() override {
        opened = Clock::now();
        ++openings;
    }
    bool Pump(int ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return press_cancel_ && !std::exchange(pressed_, true);
    }
    void ShowCancelling() override { cancelled = Clock::now(); }
    void Close() noexcept override {}

    std::atomic<int> openings{0};
    Clock::time_point opened, cancelled;

private:
    bool press_cancel_;
    bool pressed_ = false;
};

}  // namespace velmora::test
