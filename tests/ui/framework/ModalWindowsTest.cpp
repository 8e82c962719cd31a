// The windows a modal run disables, when memory runs out while they are
// collected: the walk runs inside the system's EnumThreadWindows, which a
// failure must not unwind through. Each allocation of the walk is failed in
// turn: the failure reaches the caller, and no window stays disabled.
#include <gtest/gtest.h>
#include <windows.h>

#include <new>
#include <vector>

#include "tests/support/FailingAllocation.h"
#include "ui/framework/ModalWindows.h"
#include "ui/framework/Window.h"

namespace {

std::vector<ui::WindowHandle> TopLevelWindows(int count) {
    std::vector<ui::WindowHandle> windows;
    for (int i = 0; i < count; ++i)
        windows.emplace_back(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 10 * i, 10,
                                             20, 20, nullptr, nullptr, nullptr, nullptr));
    return windows;
}

int EnabledCount(const std::vector<ui::WindowHandle>& windows) {
    int enabled = 0;
    for (const ui::WindowHandle& w : windows) enabled += IsWindowEnabled(w.Get()) ? 1 : 0;
    return enabled;
}

TEST(DisabledThreadWindows, AFailedCollectionReachesTheCallerAndDisablesNothing) {
    auto modal = TopLevelWindows(1);
    auto others = TopLevelWindows(9);
    const int all = int(others.size());
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        bool failed = false;
        velmora::test::FailNth(n);
        try {
            ui::DisabledThreadWindows disabled(modal[0].Get());
            velmora::test::Disarm();
            EXPECT_EQ(EnabledCount(others), 0);
            EXPECT_TRUE(IsWindowEnabled(modal[0].Get()));
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        const bool injected = velmora::test::Disarm();
        EXPECT_EQ(failed, injected);
        EXPECT_EQ(EnabledCount(others), all);
        if (!injected) break;
    }
}

}  // namespace
