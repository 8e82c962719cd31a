// The wait watch's two time limits, with calls of known length and a box
// that notes what it was told: no box for a call shorter than the show time,
// one box from the show time on for a longer one, closed before the call's
// end returns; after Cancel, the forced end no sooner than the force time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ui/boxes/rules/WaitWatch.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr ui::TWaitTimes kTimes{.show = 300ms, .force = 600ms, .poll = 10ms};

// The box without a window; presses Cancel at its first turn when asked to.
class NotingBox : public ui::TWaitPresenter {
public:
    explicit NotingBox(bool press_cancel = false) : press_cancel_(press_cancel) {}
    void Open() override {
        opened_at = Clock::now();
        ++openings;
        open = true;
    }
    bool Pump(int ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return press_cancel_ && !std::exchange(pressed_, true);
    }
    void ShowCancelling() override {}
    void Close() noexcept override { open = false; }

    std::atomic<int> openings{0};
    std::atomic<bool> open{false};
    Clock::time_point opened_at;

private:
    bool press_cancel_;
    bool pressed_ = false;
};

// A call that Cancel does not end; the forced end does.
class StubbornCall : public db::TCancellableCall {
public:
    void Cancel(bool force) noexcept override {
        std::lock_guard lock(mutex_);
        (force ? forced_at : cancelled_at) = Clock::now();
        ++(force ? forcings : cancellings);
        if (force) ended_.notify_all();
    }
    void WaitForTheForcedEnd() {
        std::unique_lock lock(mutex_);
        ended_.wait_for(lock, 10s, [this] { return forcings > 0; });
    }

    int cancellings = 0, forcings = 0;
    Clock::time_point cancelled_at, forced_at;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
};

class Call : public db::TCancellableCall {
public:
    void Cancel(bool) noexcept override {}
};

TEST(WaitWatch, ABoxShowsOnlyForACallLongerThanTheShowTimeAndGoesWithIt) {
    struct Case {
        const char* name;
        std::chrono::milliseconds length;
        int boxes;
    };
    for (const Case& c : {Case{"fast call", 50ms, 0}, Case{"slow call", 700ms, 1}}) {
        SCOPED_TRACE(c.name);
        NotingBox box;
        ui::TWaitWatch watch(box, kTimes);
        Call call;
        const auto start = Clock::now();
        watch.CallStarted(call);
        std::this_thread::sleep_for(c.length);
        watch.CallEnded();
        EXPECT_FALSE(box.open) << "no box once the call's end returned";
        std::this_thread::sleep_for(kTimes.show + 100ms);  // nor later
        EXPECT_EQ(box.openings, c.boxes);
        if (c.boxes > 0) {
            EXPECT_GE(box.opened_at - start, kTimes.show) << "not before the show time";
        }
    }
}

TEST(WaitWatch, CancelThenTheForcedEndNoSoonerThanTheForceTime) {
    NotingBox box(true);
    ui::TWaitWatch watch(box, kTimes);
    StubbornCall call;
    watch.CallStarted(call);
    call.WaitForTheForcedEnd();
    watch.CallEnded();
    EXPECT_EQ(box.openings, 1);
    EXPECT_FALSE(box.open);
    EXPECT_EQ(call.cancellings, 1);
    ASSERT_EQ(call.forcings, 1);
    EXPECT_GE(call.cancelled_at - box.opened_at, 0ms) << "Cancel comes from the box";
    EXPECT_GE(call.forced_at - call.cancelled_at, kTimes.force);
}

}  // namespace
