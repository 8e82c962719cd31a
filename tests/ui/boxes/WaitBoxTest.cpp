// The wait box's window on the wait watch's thread, under Wine: whatever
// fails while the box opens, no box is left on screen once the call ended.
// The Nth allocation of the watch's thread fails during the box's Open, for
// N = 1, 2, ... until the box opens without a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <thread>

#include "tests/support/FailingAllocation.h"
#include "ui/boxes/WaitBox.h"
#include "ui/boxes/rules/WaitWatch.h"

namespace {

using namespace std::chrono_literals;

// A database call that nothing can cancel; it runs as long as the test says.
class Call : public db::TCancellableCall {
public:
    void Cancel(bool) noexcept override {}
};

// The real box, with the Nth allocation of its Open failed.
class FailingOpen : public ui::TWaitPresenter {
public:
    explicit FailingOpen(long n) : n_(n) {}
    void Open() override {
        velmora::test::FailNth(n_);
        try {
            box_.Open();
        } catch (...) {
            injected = velmora::test::Disarm();
            throw;
        }
        injected = velmora::test::Disarm();
        opened = true;
    }
    bool Pump(int ms) override { return box_.Pump(ms); }
    void ShowCancelling() override { box_.ShowCancelling(); }
    void Close() noexcept override { box_.Close(); }

    bool injected = false;  // read once the watch is gone
    bool opened = false;

private:
    ui::TWaitBox box_;
    long n_;
};

HWND AnyWaitBox() {
    return FindWindowW(ui::TWaitBox::kClassName, nullptr);
}

TEST(WaitBox, NoBoxIsLeftOnScreenWhenItsOpenFailsAfterItsWindowExists) {
    const ui::TWaitTimes times{.show = 50ms, .force = 3000ms, .poll = 20ms};
    for (long n = 1; n < 200; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of the box's Open failed");
        FailingOpen box(n);
        bool opened = false, injected = false;
        {
            ui::TWaitWatch watch(box, times);
            Call call;
            watch.CallStarted(call);
            std::this_thread::sleep_for(400ms);  // well past the show time
            watch.CallEnded();
            EXPECT_EQ(AnyWaitBox(), nullptr) << "the call ended: no box";
        }
        opened = box.opened;
        injected = box.injected;
        if (opened && !injected) return;  // the box opened without a failure
        if (::testing::Test::HasFailure()) return;
    }
    ADD_FAILURE() << "the box never opened";
}

}  // namespace
