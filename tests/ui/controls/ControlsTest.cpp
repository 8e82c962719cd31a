// The controls on real windows with real input: the confirmation box, the
// skinned button, Tab between tab stops in nested panels, and the aligned
// panels of the dialog's layout.
#include <gtest/gtest.h>

#include "tests/ui/UiWindows.h"
#include "ui/boxes/ConfirmBox.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPanel.h"
#include "ui/framework/Form.h"

namespace velmora::test {
namespace {

// Builds a RECT from a position and a size, where RECT itself stores the right and bottom edges:
// R(672, 41, 16, 309) gives right 688 and bottom 350. The expected places below can then be
// written as sizes.
RECT R(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}
// A rectangle as "left,top widthxheight", for comparing and printing.
std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// A skin that has a "panel" picture and no "button": paints a flat colour.
class FlatSkin : public ui::SkinPainter {
public:
    // Answers false for every name but "panel", so a button that asks for a picture of its own is
    // told there is none.
    bool HasPicture(std::string_view name) const override { return name == "panel"; }
    void PaintPanel(HDC dc, const RECT& rect, std::string_view, const ui::Scale&) override {
        // The layout test reads this count to tell that panels were painted through the skin.
        ++panels_painted;
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    void PaintButton(HDC, const RECT&, unsigned, std::wstring_view, std::string_view,
                     const ui::Scale&) override {}
    HFONT ButtonFont(const ui::Scale&) const override { return nullptr; }
    int panels_painted = 0;
};

// The dialog's window: eight panels, the exit button in the top bar, and a
// tab stop standing in for the line grid inside the nested panels.
struct DialogLayout {
    // Parents come before their children, because each Create takes its parent. An aligned panel
    // gives only the size across its edge, a height for top and bottom or a width for left and
    // right. The alignment works out the rest: panel2 becomes 391 - 41 - 41 = 309 high.
    DialogLayout() {
        form.CreateForm({.client_width = 688, .client_height = 391, .caption = "layout"});
        panel1.Create(form, {.align = ui::alTop, .height = 41});
        panel2.Create(form, {.align = ui::alLeft, .width = 17});
        panel3.Create(form, {.align = ui::alRight, .width = 16});
        panel4.Create(form, {.align = ui::alBottom, .height = 41});
        panel5.Create(form, {.align = ui::alClient});
        panel6.Create(panel5, {.align = ui::alLeft, .width = 216});
        panel7.Create(panel5, {.align = ui::alClient});
        panel8.Create(panel7, {.align = ui::alLeft, .width = 11});
        grid1.Create(panel6, {.align = ui::alClient});
        grid2.Create(panel7, {.align = ui::alClient, .tab_stop = true});
        // panel5, panel6, panel7 and grid1 get no skin and keep a plain frame, which moves their
        // children in by one pixel on each side. The expected places depend on this choice:
        // skinning panel5 would shift everything inside it.
        for (ui::TbsSkinPanel* p : {&panel1, &panel2, &panel3, &panel4, &panel8})
            p->SetSkinData(&skin);
        exit.Create(panel1, {.left = 592, .top = 8, .width = 75, .height = 25});
        exit.SetCaption("離開");
        // The handlers capture this, so a DialogLayout has to stay where it was built; a copy
        // would go on counting in the original.
        exit.OnClick = [this] {
            ++exit_clicks;
            // Noted inside the handler, since by the end of the run the focus may have moved
            // again.
            focus_at_click = GetFocus();
        };
        grid2.OnClick = [this] { ++grid_clicks; };
    }

    // Declared before the panels, so it is destroyed after them: they were handed its address. In
    // the same way the form outlives the controls created in it.
    FlatSkin skin;
    ui::TForm form;
    ui::TbsSkinPanel panel1, panel2, panel3, panel4, panel5, panel6, panel7, panel8, grid1;
    ui::TbsSkinButton grid2;  // takes the focus as the line grid does
    ui::TbsSkinButton exit;
    int exit_clicks = 0;
    int grid_clicks = 0;
    HWND focus_at_click = nullptr;
};

// Turns Bounds into a RECT so that control places and window places are compared through the same
// Show text.
RECT RectOf(const ui::Bounds& b) {
    return R(b.left, b.top, b.width, b.height);
}

TEST(Layout, AlignedPanelsTakeTheDesignedPlacesAndFollowTheWindowSize) {
    DialogLayout d;
    // Each control in its parent control's client coordinates.
    struct Place {
        const char* name;
        const ui::TWinControl* control;
        RECT at688x391;
        RECT at800x500;
    };
    // The widths follow from the nesting. At 800 wide, panel5 gets 800 - 17 - 16 = 767. Its frame
    // takes 2 and panel6 takes 216, which leaves 549 for panel7. That panel's own frame and the 11
    // of panel8 leave 536 for grid2.
    const Place places[] = {
        {"panel1", &d.panel1, R(0, 0, 688, 41), R(0, 0, 800, 41)},
        {"panel2", &d.panel2, R(0, 41, 17, 309), R(0, 41, 17, 418)},
        {"panel3", &d.panel3, R(672, 41, 16, 309), R(784, 41, 16, 418)},
        {"panel4", &d.panel4, R(0, 350, 688, 41), R(0, 459, 800, 41)},
        {"panel5", &d.panel5, R(17, 41, 655, 309), R(17, 41, 767, 418)},
        {"panel6", &d.panel6, R(1, 1, 216, 307), R(1, 1, 216, 416)},
        {"panel7", &d.panel7, R(217, 1, 437, 307), R(217, 1, 549, 416)},
        {"panel8 (skinned: no inset)", &d.panel8, R(1, 1, 11, 305), R(1, 1, 11, 414)},
        {"grid1", &d.grid1, R(1, 1, 214, 305), R(1, 1, 214, 414)},
        {"grid2", &d.grid2, R(12, 1, 424, 305), R(12, 1, 536, 414)},
        {"exit button", &d.exit, R(592, 8, 75, 25), R(592, 8, 75, 25)},
    };
    // The panels have no windows: the controls' windows are the form's,
    // where the panels around them put them.
    struct Shown {
        const char* name;
        HWND hwnd;
        RECT at688x391;
        RECT at800x500;
    };
    // Offsets add up through the panels: grid2 lies at 17 + 217 + 12 = 246 across and 41 + 1 + 1 =
    // 43 down. The exit button keeps its own numbers because panel1 starts at the form's origin.
    // The handles are read once, before the resize, so the same windows have to survive it.
    const Shown windows[] = {
        {"grid2", d.grid2.Hwnd(), R(246, 43, 424, 305), R(246, 43, 536, 414)},
        {"exit button", d.exit.Hwnd(), R(592, 8, 75, 25), R(592, 8, 75, 25)},
    };
    auto expect_places = [&](bool resized) {
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            // Compares two truth values, so it fails both when a panel has a window and when one
            // of the two buttons has none.
            EXPECT_EQ(p.control->Hwnd() == nullptr, p.control != &d.grid2 && p.control != &d.exit)
                << "a panel has no window";
            EXPECT_EQ(Show(RectOf(p.control->BoundsRect())),
                      Show(resized ? p.at800x500 : p.at688x391));
        }
        for (const Shown& w : windows) {
            SCOPED_TRACE(w.name);
            // The window's parent is the form, although the control was created in a panel.
            EXPECT_EQ(GetParent(w.hwnd), d.form.Hwnd());
            EXPECT_EQ(Show(RectInParent(w.hwnd)), Show(resized ? w.at800x500 : w.at688x391));
        }
    };
    expect_places(false);
    d.form.SetClientSize(800, 500);
    expect_places(true);
    // panel5 was given no skin and panel1 was, so the two checks cover both answers.
    EXPECT_TRUE(d.panel5.DrawnPlain());
    EXPECT_FALSE(d.panel1.DrawnPlain());
    ShowWindow(d.form.Hwnd(), SW_SHOW);
    // RDW_UPDATENOW has the painting done before the call returns, so the count can be read on the
    // next line without running a message loop.
    RedrawWindow(d.form.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // A lower bound, because the window may be painted more than once after it is shown.
    EXPECT_GE(d.skin.panels_painted, 5) << "the skinned panels are painted by the skin";
    ShowWindow(d.form.Hwnd(), SW_HIDE);
}

class Controls : public testing::Test {
protected:
    // Runs after each test body, while the dialog still exists. A quit request left in the
    // thread's queue would end the message loop of a later test at once.
    ~Controls() override { EXPECT_FALSE(DrainQuit()); }

    // Runs the dialog modally with the focus on `focus` and `steps` after it.
    void Run(HWND focus, std::vector<Step> steps) {
        // The focus is set from the show step because ShowModal does not return until the dialog
        // has closed.
        d.form.OnShow = [this, focus] { d.form.FocusControl(focus); };
        // Goes in front of the caller's steps. A step that returns false is not done yet and is
        // tried again, so no input is sent before the dialog is active and the wanted control has
        // the focus.
        steps.insert(steps.begin(), [this, focus] {
            return GetActiveWindow() == d.form.Hwnd() && GetFocus() == focus;
        });
        // Without this last step nothing would close the dialog, and ShowModal would not return.
        steps.push_back([this] {
            d.form.Close();
            return true;
        });
        // Has to exist before ShowModal, since its steps do their work while that call is still
        // running.
        StepScript script(std::move(steps));
        d.form.ShowModal();
        // Catches a dialog that closed early, before each step had its turn.
        EXPECT_TRUE(script.Finished());
    }

    DialogLayout d;
};

struct Press {
    const char* name;
    // False starts the focus on grid2, so the press itself has to move it; the keys need it on the
    // button already.
    bool focus_on_button;
    std::function<void(HWND button)> press;
};

// Uses WithParamInterface because Controls already derives from testing::Test; TestWithParam would
// bring in that base a second time.
class ButtonPress : public Controls, public testing::WithParamInterface<Press> {};

TEST_P(ButtonPress, ClicksOnceWithTheFocusOnTheButton) {
    HWND start = GetParam().focus_on_button ? d.exit.Hwnd() : d.grid2.Hwnd();
    // The press and the wait are separate steps, so the dialog's loop can handle the input in
    // between.
    Run(start, {[this] {
                    GetParam().press(d.exit.Hwnd());
                    return true;
                },
                [this] { return d.exit_clicks > 0; }});
    // The wait ends at any count above zero, so a press that clicked twice is caught here.
    EXPECT_EQ(d.exit_clicks, 1);
    EXPECT_EQ(d.grid_clicks, 0);
    EXPECT_EQ(d.focus_at_click, d.exit.Hwnd()) << "the focus moves before the click runs";
}

INSTANTIATE_TEST_SUITE_P(SkinButton, ButtonPress,
                         testing::Values(Press{"MouseClick", false, [](HWND b) { ClickAt(b); }},
                                         Press{"Enter", true, [](HWND) { Tap(VK_RETURN); }},
                                         Press{"Space", true, [](HWND) { Tap(VK_SPACE); }}),
                         [](const testing::TestParamInfo<Press>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the list and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(Controls, ButtonIsNeitherDefaultNorCancel) {
    Run(d.grid2.Hwnd(), {[] {
                             // Escape goes first on purpose. Input is handled in order, so once
                             // Enter has clicked grid2, Escape has had its effect too, and the
                             // zero count for the exit button means something.
                             Tap(VK_ESCAPE);
                             Tap(VK_RETURN);  // presses the focused control only
                             return true;
                         },
                         [this] { return d.grid_clicks > 0; }});
    EXPECT_EQ(d.exit_clicks, 0);
    EXPECT_EQ(d.grid_clicks, 1);
}

TEST_F(Controls, SpaceIsTakenOnRelease) {
    Run(d.exit.Hwnd(), {[this] {
                            KeyDown(VK_SPACE);
                            return true;
                        },
                        [this] {
                            // Waits until the button shows itself pressed. Only then does the zero
                            // count prove that the key going down does not click, and only then is
                            // the key released.
                            if (!(d.exit.State() & ui::kButtonPressed)) return false;
                            EXPECT_EQ(d.exit_clicks, 0);
                            KeyUp(VK_SPACE);
                            return true;
                        },
                        [this] { return d.exit_clicks == 1; }});
}

TEST_F(Controls, TabMovesBetweenTheTabStopsOfNestedPanels) {
    Run(d.exit.Hwnd(), {[] {
                            Tap(VK_TAB);
                            return true;
                        },
                        [this] {
                            if (GetFocus() != d.grid2.Hwnd()) return false;
                            // Shift is held around the Tab to go backwards, and released
                            // afterwards so that it does not change later input.
                            KeyDown(VK_SHIFT);
                            Tap(VK_TAB);
                            KeyUp(VK_SHIFT);
                            return true;
                        },
                        [this] { return GetFocus() == d.exit.Hwnd(); }});
    EXPECT_EQ(d.exit_clicks + d.grid_clicks, 0);
}

struct Answer {
    const char* name;
    // Receives the box's window; the keyboard answers ignore it and rely on the focus.
    std::function<void(HWND box)> answer;
    // What ConfirmDelete has to return for this answer.
    bool ok;
};

class ConfirmBox : public testing::TestWithParam<Answer> {
protected:
    ~ConfirmBox() override { EXPECT_FALSE(DrainQuit()); }
};

TEST_P(ConfirmBox, ShowsItsTextsAndAnswersByKeyboard) {
    DialogLayout d;
    ShowWindow(d.form.Hwnd(), SW_SHOW);
    SetForegroundWindow(d.form.Hwnd());
    // Puts the focus on a known control, so that its return can be checked after the box has
    // closed.
    SetFocus(d.grid2.Hwnd());
    ASSERT_EQ(GetFocus(), d.grid2.Hwnd());
    StepScript script({[&] {
        HWND box = ThreadWindow(ui::kConfirmBoxClass, L"Confirm");
        // Keys go to whichever window has the focus, so the answer waits until the box is in front
        // and one of its own children has it.
        if (!box || GetForegroundWindow() != box || GetParent(GetFocus()) != box) return false;
        EXPECT_EQ(Text(GetFocus()), L"OK") << "the default button has the focus";
        // The icon is a static control as well, so the message is searched for among the texts and
        // not expected at a fixed place.
        std::vector<std::wstring> statics = ChildTexts(box, L"Static");
        EXPECT_NE(std::find(statics.begin(), statics.end(), L"Delete record?"), statics.end());
        EXPECT_EQ(ChildTexts(box, L"Button"), (std::vector<std::wstring>{L"OK", L"Cancel"}));
        bool icon = false;
        // The static's type is a number in the low style bits, not a flag, so it is masked out
        // before the comparison. STM_GETICON then tells whether an icon was really set.
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            icon |= (GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                    SendMessageW(c, STM_GETICON, 0, 0) != 0;
        EXPECT_TRUE(icon) << "the question icon";
        EXPECT_FALSE(IsWindowEnabled(d.form.Hwnd())) << "modal to its owner";
        // Comes last, since the answer may close the box and the checks above need it open.
        GetParam().answer(box);
        return true;
    }});

    // Blocks until the script has answered the box.
    EXPECT_EQ(ui::ConfirmDelete(d.form.Hwnd()), GetParam().ok);

    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(ThreadWindow(ui::kConfirmBoxClass, L"Confirm"), nullptr);
    EXPECT_TRUE(IsWindowEnabled(d.form.Hwnd()));
    EXPECT_EQ(GetFocus(), d.grid2.Hwnd()) << "the focus went back";
}

// The focus starts on OK. One Tab takes it to Cancel, so Enter then gives false; a second Tab
// wraps round to OK and gives true. The close command is posted, so the step returns before the
// box acts on it.
INSTANTIATE_TEST_SUITE_P(
    Controls, ConfirmBox,
    testing::Values(Answer{"Enter", [](HWND) { Tap(VK_RETURN); }, true},
                    Answer{"Space", [](HWND) { Tap(VK_SPACE); }, true},
                    Answer{"Escape", [](HWND) { Tap(VK_ESCAPE); }, false},
                    Answer{"TabThenEnter",
                           [](HWND) {
                               Tap(VK_TAB);
                               Tap(VK_RETURN);
                           },
                           false},
                    Answer{"TabTwiceThenEnter",
                           [](HWND) {
                               Tap(VK_TAB);
                               Tap(VK_TAB);
                               Tap(VK_RETURN);
                           },
                           true},
                    Answer{"CloseButton",
                           [](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
                    Answer{"CancelClicked", [](HWND box) { ClickAt(GetDlgItem(box, IDCANCEL)); },
                           false}),
    [](const testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
