// Moving off a new line with the mouse in the running dialog: a click, a
// wheel step or a thumb drag lands on the line the user pointed at, also
// when leaving the new line removes it (untouched) or moves it (posted, in
// the order of a primary key). Checked by deleting or editing the line the
// cursor landed on and reading the database.
#include <gtest/gtest.h>

#include "tests/plugin/HostTest.h"

namespace velmora::test {
namespace {

// Where the line grid's cells are, measured from its cell editor, which
// opens exactly over the current cell: rows 0 and 1 of the first column.
struct LineGridCells {
    HWND grid = nullptr;
    RECT first{};  // row 0, column 0, in the grid's client coordinates
    int pitch = 0;

    // A point in column 1 (LINE_NAME) of display row `row`, in screen
    // coordinates.
    POINT NameCell(int row) const {
        POINT at{first.right + 40, first.top + row * pitch + (first.bottom - first.top) / 2};
        ClientToScreen(grid, &at);
        return at;
    }
};

HWND CellEditor(HWND grid) {
    HWND edit = FindWindowExW(grid, nullptr, L"Edit", nullptr);
    return edit && IsWindowVisible(edit) ? edit : nullptr;
}

RECT EditorRect(HWND grid) {
    RECT rc{};
    HWND edit = CellEditor(grid);
    GetWindowRect(edit, &rc);
    MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Steps that fill `cells` and leave the cursor on the first line.
std::vector<Step> MeasureLineGrid(LineGridCells& cells) {
    return {Do([&] { cells.grid = ChildAt(Dialog(), LineGridPoint()); }),
            Do([] { Tap(VK_HOME, VK_CONTROL); }),
            Do([] { Tap(VK_F2); }),
            Do([&] { cells.first = EditorRect(cells.grid); }),
            Do([] { Tap(VK_ESCAPE); }),
            Do([] { Tap(VK_DOWN); }),
            Do([] { Tap(VK_F2); }),
            Do([&] { cells.pitch = EditorRect(cells.grid).top - cells.first.top; }),
            Do([] { Tap(VK_ESCAPE); }),
            Do([] { Tap(VK_HOME, VK_CONTROL); })};
}

void Wheel(int notches) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.mouseData = DWORD(notches * WHEEL_DELTA);
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    SendInput(1, &in, sizeof in);
}

using Action = std::function<void(const LineGridCells&)>;

Action Key(BYTE vk, BYTE modifier = 0) {
    return [=](const LineGridCells&) { Tap(vk, modifier); };
}
Action Type(const char* text) {
    return [=](const LineGridCells&) { TypeKeys(text); };
}
Action ClickName(int row) {
    return [=](const LineGridCells& cells) { ClickScreen(cells.NameCell(row)); };
}
Action WheelBy(int notches) {
    return [=](const LineGridCells& cells) {
        MouseMove(cells.NameCell(0));
        Wheel(notches);
    };
}
// The thumb let go at position `row`.
Action ThumbTo(int row) {
    return [=](const LineGridCells& cells) {
        PostMessageW(cells.grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row), 0);
    };
}
Action DeleteCurrent() {
    return [](const LineGridCells&) { Tap(VK_DELETE, VK_CONTROL); };
}

struct Target {
    const char* name;
    bool line_key;  // the lines have a primary key (HEAD_NO, LINE_NO)
    std::vector<Action> actions;
    std::vector<std::string> stored;
};

void PrintTo(const Target& t, std::ostream* out) {
    *out << t.name;
}

class RowTarget : public VelmoraHostTest, public testing::WithParamInterface<Target> {
protected:
    RowTarget() {
        db.AddHead("H", std::string("the head"));
        files.SetHead("H");
        if (GetParam().line_key)
            db.Execute("alter table VELMORA_S add constraint PK_VELMORA_S "
                       "primary key (HEAD_NO, LINE_NO)");
        for (const char* line : {"01a", "02b", "03c", "04d"})
            db.AddLine("H", std::string(line, 2), std::string(line + 2));
    }
};

TEST_P(RowTarget, LandsOnTheLineShown) {
    LineGridCells cells;
    std::vector<Step> steps{WaitForDialog()};
    Append(steps, MeasureLineGrid(cells));
    for (const Action& action : GetParam().actions) {
        steps.push_back(Do([&cells, action] { action(cells); }));
        // A delete asks first: OK.
        steps.push_back([] {
            if (ConfirmBoxWindow()) Tap(VK_RETURN);
            return ConfirmBoxWindow() == nullptr;
        });
    }
    steps.push_back(Do([] { Tap(VK_UP); }));  // leaving the line posts what was typed
    steps.push_back(ClickExitButton());
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_GT(cells.pitch, 0);
    EXPECT_EQ(Lines(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    AfterANewLine, RowTarget,
    testing::Values(
        Target{"ClickAfterUntouchedLastLine",
               false,
               {Key(VK_END, VK_CONTROL), Key(VK_DOWN), ClickName(1), DeleteCurrent()},
               {"H:01:a", "H:03:c", "H:04:d"}},
        Target{"ClickAfterUntouchedInsertedLine",
               false,
               {Key(VK_DOWN), Key(VK_DOWN), Key(VK_INSERT), ClickName(3), DeleteCurrent()},
               {"H:01:a", "H:02:b", "H:04:d"}},
        Target{"TypingAfterTheClickEditsThatLine",
               false,
               {Key(VK_END, VK_CONTROL), Key(VK_DOWN), ClickName(1), Type("x")},
               {"H:01:a", "H:02:x", "H:03:c", "H:04:d"}},
        Target{"WheelUpFromUntouchedLastLine",
               false,
               {Key(VK_END, VK_CONTROL), Key(VK_DOWN), WheelBy(1), DeleteCurrent()},
               {"H:01:a", "H:02:b", "H:03:c"}},
        Target{"WheelDownFromUntouchedInsertedLine",
               false,
               {Key(VK_DOWN), Key(VK_DOWN), Key(VK_INSERT), WheelBy(-1), DeleteCurrent()},
               {"H:01:a", "H:02:b", "H:04:d"}},
        Target{"ThumbFromUntouchedInsertedLine",
               false,
               {Key(VK_DOWN), Key(VK_DOWN), Key(VK_INSERT), ThumbTo(3), DeleteCurrent()},
               {"H:01:a", "H:02:b", "H:04:d"}},
        Target{"ClickAfterPostedLineThatSortsFirst",
               true,
               {Key(VK_END, VK_CONTROL), Key(VK_DOWN), Type("00"), ClickName(2), DeleteCurrent()},
               {"H:00:<null>", "H:01:a", "H:02:b", "H:04:d"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
