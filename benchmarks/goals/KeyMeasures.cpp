/*
 * Times page keys in the line grid against the grid's own repaint, at three line counts. For each
 * count MeasureKeys fills and installs a fresh database and runs the dialog with a KeyScript. Each
 * time the dialog settles, the script ends the timing of the last key, times a forced repaint and
 * sends the next key, until it has enough samples.
 */
#include <string_view>
#include <vector>

#include "benchmarks/Median.h"
#include "benchmarks/goals/Goal.h"
#include "benchmarks/goals/Measures.h"
#include "benchmarks/goals/ScriptedDialog.h"
#include "benchmarks/goals/Setup.h"
#include "tests/hardening/Installation.h"

namespace bench {
namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;

bool IsGrid(HWND window) {
    wchar_t name[32] = L"";
    GetClassNameW(window, name, 32);
    return std::wstring_view(name) == L"VelmoraDBGrid";
}

// PageDown and PageUp in turns in the line grid (the focus is there once the
// dialog shows): each key timed from its injection until the dialog settled.
// Beside each key, the grid's own repaint of its visible rows.
class KeyScript : public DialogScript {
public:
    // `keys` counts the timed keys. Two warm-up keys come first, so 40 timed keys mean 42 sent.
    explicit KeyScript(int keys) : keys_(keys) {}

    bool Settled(HWND, Clock::time_point when) override {
        // At the first settling no key has been sent yet, so there is nothing to time.
        if (!grid_) {
            grid_ = GetFocus();
            if (!IsGrid(grid_)) {
                failed = true;
                return false;
            }
        } else if (++taken_ > kWarmUp) {
            keyMs.push_back(MsBetween(sent_, when));
        }
        if (static_cast<int>(keyMs.size()) == keys_) return false;
        InvalidateRect(grid_, nullptr, FALSE);
        const auto start = Clock::now();
        // UpdateWindow paints the invalidated grid before it returns, so the interval holds the
        // whole repaint. It is over before the key is sent and stays out of the key's time.
        UpdateWindow(grid_);
        if (taken_ > kWarmUp) repaintMs.push_back(MsBetween(start, Clock::now()));
        const BYTE key = taken_ % 2 == 0 ? VK_NEXT : VK_PRIOR;
        sent_ = Clock::now();
        keybd_event(key, 0, 0, 0);
        keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
        return true;
    }

    std::vector<double> keyMs, repaintMs;
    bool failed = false;

private:
    static constexpr int kWarmUp = 2;
    int keys_;
    int taken_ = 0;
    HWND grid_ = nullptr;
    Clock::time_point sent_;
};

}  // namespace

void MeasureKeys(const host::VelmoraModule& module, int keys) {
    for (int lines : {1, 1000, 10000}) {
        FbTestDatabase db(FbMode::kEmbedded);
        velmora::test::FillHeads(db, 1000, 0);
        FillLines(db, lines);
        Install(db);
        KeyScript script(keys);
        RunScripted(module, script);
        // Checked before printing, since a script that failed has no samples and its medians would
        // be 0.
        if (script.failed) throw std::runtime_error("the line grid did not have the focus");
        PrintRatioGoal(std::string(Where()) + " embedded, PageDown/PageUp in the line grid, " +
                           (lines == 1      ? "1 line"
                            : lines == 1000 ? "1,000 lines"
                                            : "10,000 lines") +
                           ", key to painted vs the grid's repaint (ms)",
                       Median(script.keyMs), Median(script.repaintMs), 1.3);
    }
}

}  // namespace bench
