#include <algorithm>
#include <string_view>
#include <vector>

#include "benchmarks/Median.h"
#include "benchmarks/goals/BareGrid.h"
#include "benchmarks/goals/Goal.h"
#include "benchmarks/goals/Measures.h"
#include "benchmarks/goals/ScriptedDialog.h"
#include "benchmarks/goals/Setup.h"
#include "tests/hardening/Installation.h"

namespace bench {
namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;

bool IsOfClass(HWND window, std::wstring_view className) {
    wchar_t name[32] = L"";
    GetClassNameW(window, name, 32);
    return name == className;
}

// PageDown and PageUp in turns in the window with the focus (the line grid
// has it once the dialog shows), injected with keybd_event: each key timed
// from its injection until the thread settled.
class KeyScript : public DialogScript {
public:
    KeyScript(const wchar_t* gridClass, int keys) : grid_class_(gridClass), keys_(keys) {}

    bool Settled(HWND, Clock::time_point when) override {
        if (!grid_) {
            grid_ = GetFocus();
            if (!IsOfClass(grid_, grid_class_)) {
                failed = true;
                return false;
            }
            GetWindowRect(grid_, &gridRect);
        } else if (++taken_ > kWarmUp) {
            keyMs.push_back(MsBetween(sent_, when));
        }
        if (static_cast<int>(keyMs.size()) == keys_) return false;
        const BYTE key = taken_ % 2 == 0 ? VK_NEXT : VK_PRIOR;
        sent_ = Clock::now();
        keybd_event(key, 0, 0, 0);
        keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
        return true;
    }

    std::vector<double> keyMs;
    RECT gridRect{};
    bool failed = false;

private:
    static constexpr int kWarmUp = 2;
    const wchar_t* grid_class_;
    int keys_;
    int taken_ = 0;
    HWND grid_ = nullptr;
    Clock::time_point sent_;
};

// The lines of the head "0000001" as the bare program holds them.
BareRows ReadLines() {
    const BareSource source = ReadBareConnection(HereFolder());
    isc::Client client(source.vendorLib);
    isc::Attachment db =
        BareAttach(client, source.database, source.user, source.password, source.role);
    BareRows rows;
    BareSelect lines(client, "select LINE_NO, LINE_NAME from VELMORA_S where HEAD_NO = ?");
    lines.Read(db, std::string("0000001"), [&](const BareSelect::Row& row) {
        rows.push_back({std::string(row[0].value_or("")), std::string(row[1].value_or(""))});
    });
    return rows;
}

// The bare grid as a top-level window of the line grid's size and place,
// with the focus.
void RunBareKeys(KeyScript& script, const RECT& at, const BareRows& rows, HFONT font) {
    RunWatched(
        [&] {
            BareGrid grid(nullptr, at, {{{L"序", 23}, {L"內容", 325}}}, rows, font, true);
            SetForegroundWindow(grid.Hwnd());
            SetFocus(grid.Hwnd());
            RunUntilDestroyed(grid.Hwnd());
            return std::string();
        },
        script);
    if (script.failed) throw std::runtime_error("the bare grid did not have the focus");
}

const char* LinesName(int lines) {
    switch (lines) {
        case 1:
            return "1 line";
        case 1000:
            return "1,000 lines";
        case 10000:
            return "10,000 lines";
        default:
            return "100,000 lines";
    }
}

}  // namespace

void MeasureKeys(const host::VelmoraModule& module, int keys) {
    // In turns: a dialog run, then a bare run, each with ten of the keys.
    // The time a key takes keeps to one of a few steady levels for a whole
    // run, which one changing from run to run on both sides alike: so many
    // short runs, and each side's figure the mean of its runs' medians (a
    // median over all keys would jump from one level to the next).
    constexpr int kPerRun = 10;
    const int rounds = std::max(1, keys / kPerRun);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    for (int lines : {1, 1000, 10000, 100000}) {
        FbTestDatabase db(FbMode::kEmbedded);
        velmora::test::FillHeads(db, 1000, 0);
        FillLines(db, lines);
        Install(db);
        const BareRows rows = ReadLines();
        std::vector<double> velmora, bare;
        for (int round = 0; round < rounds; ++round) {
            KeyScript dialog(L"VelmoraDBGrid", kPerRun);
            RunScripted(module, dialog);
            if (dialog.failed) throw std::runtime_error("the line grid did not have the focus");
            KeyScript plain(BareGrid::kClass, kPerRun);
            RunBareKeys(plain, dialog.gridRect, rows, font);
            velmora.push_back(Median(dialog.keyMs));
            bare.push_back(Median(plain.keyMs));
        }
        PrintRatioGoal(std::string(Where()) + " embedded, PageDown/PageUp in the line grid, " +
                           LinesName(lines) + ", key to painted vs a bare grid window's (ms)",
                       Mean(velmora), Mean(bare), 1.05);
    }
    DeleteObject(font);
}

}  // namespace bench
