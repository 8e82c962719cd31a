// The dialog rolled up by its caption button, with real clicks and keys:
// nothing typed while it is rolled up reaches the controls it hides, and
// rolling it down gives the focus back to the line grid as it was.
#include <gtest/gtest.h>

#include "tests/plugin/HostTest.h"

namespace velmora::test {
namespace {

int DialogHeight() {
    RECT r{};
    GetWindowRect(Dialog(), &r);
    return r.bottom - r.top;
}

// A click on the roll-up caption button (it answers HTHELP).
Step ClickRollUp() {
    return Do([] { ClickScreen(FramePoint(Dialog(), HTHELP)); });
}

bool EditorShown(HWND grid) {
    HWND editor = FindWindowExW(grid, nullptr, L"Edit", nullptr);
    return editor && IsWindowVisible(editor);
}

struct KeysCase {
    const char* name;
    void (*keys)();  // typed while rolled up
};

void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << c.name;
}

class RolledUpEditing : public VelmoraHostTest {
protected:
    RolledUpEditing() {
        db.AddHead("H", std::string("the head"));
        db.AddLine("H", "01", std::string("a"));
        db.AddLine("H", "02", std::string("b"));
        files.SetHead("H");
    }
};

class RolledUp : public RolledUpEditing, public testing::WithParamInterface<KeysCase> {};

TEST_P(RolledUp, KeysReachNoHiddenControlAndRollingDownGivesTheFocusBack) {
    int height = 0;
    HWND grid = nullptr, focus_before = nullptr, focus_rolled = nullptr, focus_after = nullptr;
    bool editor_after = true;
    auto outcome = Run({WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }), Do([&] {
                            height = DialogHeight();
                            grid = ChildAt(Dialog(), LineGridPoint());
                            focus_before = GetFocus();
                        }),
                        ClickRollUp(), WaitFor([&] { return DialogHeight() < height / 2; }),
                        Do([&] { focus_rolled = GetFocus(); }), Do([] { GetParam().keys(); }),
                        ClickRollUp(), WaitFor([&] { return DialogHeight() == height; }), Do([&] {
                            focus_after = GetFocus();
                            editor_after = EditorShown(grid);
                        }),
                        // The line grid takes keys again: Down moves to line 02, a
                        // letter begins editing it.
                        Do([] { Tap(VK_DOWN); }), Do([] { TypeKeys("y"); }),
                        WaitFor([&] { return EditorShown(grid); }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(focus_before, grid);
    EXPECT_FALSE(focus_rolled && IsChild(grid, focus_rolled)) << "a hidden control has the focus";
    EXPECT_NE(focus_rolled, grid) << "a hidden control has the focus";
    EXPECT_EQ(focus_after, grid) << "the focus is back in the line grid as it was";
    EXPECT_FALSE(editor_after) << "typing while rolled up began an edit, unseen";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b"}))
        << "nothing typed while rolled up was written";
}

// Rolled up in the middle of typing into a cell: the editor keeps its text,
// takes none of what is typed meanwhile, and has the focus again after.
TEST_F(RolledUpEditing, AnOpenEditorKeepsItsTextAndGetsTheFocusBack) {
    int height = 0;
    HWND grid = nullptr, editor = nullptr, focus_after = nullptr;
    std::wstring text_after;
    auto outcome =
        Run({WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }),
             Do([] { Tap(VK_TAB); }), Do([] { TypeKeys("x"); }), Do([&] {
                 height = DialogHeight();
                 grid = ChildAt(Dialog(), LineGridPoint());
             }),
             WaitFor([&] { return EditorShown(grid); }), ClickRollUp(),
             WaitFor([&] { return DialogHeight() < height / 2; }), Do([] { TypeKeys("yz"); }),
             ClickRollUp(), WaitFor([&] { return DialogHeight() == height; }), Do([&] {
                 focus_after = GetFocus();
                 editor = FindWindowExW(grid, nullptr, L"Edit", nullptr);
                 text_after = Text(editor);
             }),
             ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(focus_after, editor) << "the editor has the focus again";
    EXPECT_EQ(text_after, L"x");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b"}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RolledUp,
    testing::Values(KeysCase{"DownThenLetter", [] { Tap(VK_DOWN), TypeKeys("x"); }},
                    KeysCase{"TabThenLetter", [] { Tap(VK_TAB), TypeKeys("x"); }},
                    KeysCase{"F2ThenLetterThenEnter",
                             [] { Tap(VK_F2), TypeKeys("x"), Tap(VK_RETURN); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
