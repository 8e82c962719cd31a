// Both grids through Active Accessibility: the table, its rows and cells
// with their names, values and states, read against the rows the grid
// shows; objects a client keeps after the dialog closed fail cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tests/accessibility/DialogAccessibility.h"

namespace velmora::test {
namespace {

// The table and everything below it, one line per node, rows read both
// from the table (child ids) and from their own objects.
std::vector<std::wstring> Walk(HWND grid) {
    // Depth first: the table, then each row followed by its cells. Two rows of two cells give 1 +
    // 2 * (1 + 2) = 7 lines, the length of each expected tree below.
    std::vector<std::wstring> lines;
    AccessibleRef table = AccessibleRef::FromWindow(grid);
    // A line no expected tree contains, so a missing object shows up in the comparison as readable
    // text.
    if (!table) return {L"<no object>"};
    lines.push_back(Describe(table));
    for (long r = 1; r <= table.ChildCount(); ++r) {
        AccessibleRef row = table.Child(r);
        lines.push_back(Describe(row));
        // The same row asked in two ways, as child `r` of the table and as itself through its own
        // object; a client may use either, so both must read alike.
        EXPECT_EQ(Describe(table, r), Describe(row)) << "row " << r;
        for (long c = 1; c <= row.ChildCount(); ++c) {
            lines.push_back(Describe(row, c));
            EXPECT_FALSE(row.Child(c)) << "a cell is a simple element";
        }
    }
    return lines;
}

bool FocusInLineGridEditor() {
    const HWND focus = GetFocus();
    return focus && GetParent(focus) == LineGrid();
}

// F2 opens the current cell's editor, which takes the focus; `away`: then
// another window of the host takes the foreground, `back`: and the dialog
// gets it again, which gives the focus straight back to the editor.
std::vector<Step> EditorOpen(bool away, bool back) {
    auto other = std::make_shared<std::optional<HostWindow>>();
    std::vector<Step> steps{Do([] { Tap(VK_F2); }), WaitFor(FocusInLineGridEditor)};
    if (!away) return steps;
    steps.push_back(Do([other] {
        other->emplace();
        SetForegroundWindow((*other)->Hwnd());
    }));
    steps.push_back(WaitFor([] { return GetForegroundWindow() != Dialog(); }));
    if (!back) return steps;
    steps.push_back(Do([other] { SetForegroundWindow(Dialog()); }));
    steps.push_back(WaitFor(FocusInLineGridEditor));
    return steps;
}

struct GridCase {
    const char* name;
    // A function because the grid's window exists only while the dialog runs; the steps call it
    // then.
    HWND (*grid)();
    std::vector<Step> (*before)();  // keys that move the cursor first
    std::vector<std::wstring> tree;
};

void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.name;
}

class GridAccessibility : public DialogAccessibility,
                          public testing::WithParamInterface<GridCase> {};

TEST_P(GridAccessibility, TellsRowsCellsAndTheCursor) {
    std::vector<std::wstring> tree;
    AccessibleRef kept_table, kept_row;
    std::vector<Step> steps{WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); })};
    Append(steps, GetParam().before());
    steps.push_back(Do([&] {
        tree = Walk(GetParam().grid());
        kept_table = AccessibleRef::FromWindow(GetParam().grid());
        kept_row = kept_table.Child(1);
        EXPECT_EQ(AccessibleRef::FromWindow(GetParent(GetParam().grid())).Role(),
                  ROLE_SYSTEM_CLIENT)
            << "the window around the grid (the form: the panels have none) keeps the system's "
               "object";
    }));
    steps.push_back(ClickExitButton());
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(tree, GetParam().tree);

    ASSERT_TRUE(kept_table && kept_row);
    EXPECT_EQ(kept_table.NameResult(), CO_E_OBJNOTCONNECTED) << "the window is gone";
    EXPECT_EQ(kept_row.NameResult(1), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(kept_row.Release(), 0u) << "the module keeps no reference to a row";
    EXPECT_EQ(kept_table.Release(), 0u) << "nor to the table";
}

// The line grid with the cursor on its first cell and the focus in it.
const std::vector<std::wstring> kLineGridTree{L"table 本表頭的明細 [focusable]",
                                              L"row 01 a [selected focused focusable]",
                                              L"cell 序=01 [selected focused focusable]",
                                              L"cell 內容=a [focusable]",
                                              L"row 02 甲乙 [focusable]",
                                              L"cell 序=02 [focusable]",
                                              L"cell 內容=甲乙 [focusable]"};

INSTANTIATE_TEST_SUITE_P(
    Grids, GridAccessibility,
    testing::Values(
        GridCase{"HeadGrid",
                 HeadGrid,
                 [] { return std::vector<Step>{}; },
                 {L"table 表頭清單 [unavailable readonly]", L"row A0 first [unavailable readonly]",
                  L"cell 代號=A0 [unavailable readonly]", L"cell 說明=first [unavailable readonly]",
                  L"row H the head [unavailable selected readonly]",
                  L"cell 代號=H [unavailable selected readonly]",
                  L"cell 說明=the head [unavailable readonly]"}},
        GridCase{"LineGrid", LineGrid, [] { return std::vector<Step>{}; }, kLineGridTree},
        GridCase{
            "LineGridAfterDownAndTab",
            LineGrid,
            [] {
                return std::vector<Step>{Do([] { Tap(VK_DOWN); }), Do([] { Tap(VK_TAB); }),
                                         WaitFor([] { return SelectedRow(LineGrid()) == 1; })};
            },
            {L"table 本表頭的明細 [focusable]", L"row 01 a [focusable]", L"cell 序=01 [focusable]",
             L"cell 內容=a [focusable]", L"row 02 甲乙 [selected focused focusable]",
             L"cell 序=02 [focusable]", L"cell 內容=甲乙 [selected focused focusable]"}},
        // The focus in the cell editor is the focused cell's, wherever it
        // came from.
        GridCase{"LineGridWithItsEditorOpen", LineGrid, [] { return EditorOpen(false, false); },
                 kLineGridTree},
        GridCase{
            "LineGridWhileAnotherWindowHasTheFocus",
            LineGrid,
            [] { return EditorOpen(true, false); },
            {L"table 本表頭的明細 [focusable]", L"row 01 a [selected focusable]",
             L"cell 序=01 [selected focusable]", L"cell 內容=a [focusable]",
             L"row 02 甲乙 [focusable]", L"cell 序=02 [focusable]", L"cell 內容=甲乙 [focusable]"}},
        GridCase{"LineGridWithTheFocusBackInItsEditor", LineGrid,
                 [] { return EditorOpen(true, true); }, kLineGridTree}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
