// The maintenance dialog run through Velmora.dll and driven with real keys
// and clicks: Enter as Tab in the line grid, the ways out of the dialog, and
// the navigator's delete with its confirmation, each checked in the
// database and in GetCurID.
#include <gtest/gtest.h>

#include "tests/plugin/HostTest.h"

namespace velmora::test {
namespace {

// Button positions as NavigatorButtonPoint takes them.
constexpr int kNavigatorDelete = 5;
constexpr int kNavigatorPost = 7;

// Sets up two heads and selects the second, so a test can tell that the dialog works on the chosen
// head and not just on the first. A test builds a list of steps and hands it to Run, which carries
// them out against the open dialog; the database and CurID are checked again afterwards.
class DialogInput : public VelmoraHostTest {
protected:
    DialogInput() {
        db.AddHead("A0", std::string("first"));
        db.AddHead("H", std::string("the head"));
        files.SetHead("H");
    }

    // Not part of the constructor, because the Enter test needs a head without lines.
    void AddLines() {
        db.AddLine("H", "01", std::string("a"));
        db.AddLine("H", "02", std::string("b"));
    }

    // A step that checks the dialog is still open with the focus in the line
    // grid, and what the database holds by then.
    Step StillOpenWith(std::vector<std::string> lines) {
        // Copies the expected lines into the step, since it runs later, when the caller's list is
        // gone.
        return Do([this, lines] {
            EXPECT_NE(Dialog(), nullptr);
            // Tests Dialog() first, so a closed dialog fails the check without handing a null
            // window to FocusInLineGrid.
            EXPECT_TRUE(Dialog() && FocusInLineGrid(Dialog()));
            EXPECT_EQ(Lines(), lines);
        });
    }
};

// Follows the line grid from empty to two lines. Enter on LINE_NO just moves on, and Enter on
// LINE_NAME posts the line and opens the next. Enter on an untouched new line writes nothing, and
// two Escapes after it leave the dialog open.
TEST_F(DialogInput, EnterMovesOnLikeTabAndPostsAChangedLastLine) {
    using Lines = std::vector<std::string>;
    auto outcome =
        Run({WaitForDialog(),
             Do([] { TypeKeys("05"); }),  // typing into the empty grid begins a line
             Do([] { Tap(VK_RETURN); }),  // LINE_NO -> LINE_NAME, nothing posted
             StillOpenWith({}),
             Do([] { TypeKeys("xyz"); }),
             Do([] { Tap(VK_RETURN); }),  // posts, appends the next line
             StillOpenWith({"H:05:xyz"}),
             Do([] { TypeKeys("06"); }),  // the appended line takes the head's code
             Do([] { Tap(VK_RETURN); }),
             Do([] { TypeKeys("abc"); }),
             Do([] { Tap(VK_RETURN); }),
             StillOpenWith({"H:05:xyz", "H:06:abc"}),
             Do([] { Tap(VK_RETURN); }),  // on the untouched new line
             Do([] { Tap(VK_ESCAPE); }),
             Do([] { Tap(VK_ESCAPE); }),
             Do([] { ClickClient(Dialog(), HeadGridPoint()); }),  // disabled: ignored
             Do([] { RightClickScreen(ClientToScreenPoint(Dialog(), HeadGridPoint())); }),
             StillOpenWith({"H:05:xyz", "H:06:abc"}),
             Do([] {
                 EXPECT_EQ(ThreadWindow(L"VelmoraSkinPopupMenu"), nullptr)
                     << "the head grid opens no menu";
             }),
             ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(velmora->CurID(), "H");
    // The local alias Lines hides the fixture's method of that name, hence this->.
    EXPECT_EQ(this->Lines(), (Lines{"H:05:xyz", "H:06:abc"}));
}

// The line has a name but no code, because Tab skips over LINE_NO. Enter in the last column tries
// to post it and brings up the message box. The refused line stays in the grid until Escape drops
// it, and the two stored lines are untouched.
TEST_F(DialogInput, EnterOnALineWithoutSequenceCodeShowsTheRefusalAndKeepsTheLine) {
    AddLines();
    std::string text;
    std::wstring title;
    auto outcome =
        Run({WaitForDialog(), Do([] { Tap(VK_END, VK_CONTROL); }),
             Do([] { Tap(VK_DOWN); }),  // a new line after the last
             Do([] { Tap(VK_TAB); }), Do([] { TypeKeys("abc"); }),
             Do([] { Tap(VK_RETURN); }),  // past the last column: posts, refused
             WaitFor([] { return MessageBoxWindow() != nullptr; }), Do([&] {
                 // The box has to be read before the Enter below closes it, so its text and title
                 // are kept for the checks after the run.
                 text = MessageBoxAnsiText(MessageBoxWindow());
                 title = Text(MessageBoxWindow());
                 Tap(VK_RETURN);  // OK
             }),
             WaitFor([] { return MessageBoxWindow() == nullptr; }),
             StillOpenWith({"H:01:a", "H:02:b"}), Do([] { Tap(VK_ESCAPE); }),  // drops the line
             ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(text, "Field '\xa7\xc7' must have a value.");  // 序
    EXPECT_EQ(title, L"dialog_input_tests");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b"}));
    EXPECT_EQ(velmora->CurID(), "H");
}

// A post refused for the missing 序, asked for by a key or by the
// navigator: once the box is closed, the focus is in the line grid on 序,
// so the clerk types the code straight away and the line is written.
struct Refusal {
    // A function that makes the step, not the step itself: the table of parameters is built before
    // a test runs, and the step is then made inside the test body.
    const char* name;
    Step (*post)();
};

// googletest finds this by its name and prints the parameter as its label rather than as raw
// bytes.
void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

class RefusedPostFocus : public DialogInput, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPostFocus, StaysOnTheMissingCode) {
    AddLines();
    // Filled in by a step, because by the time Run returns the dialog is closed and its focus can
    // no longer be asked for.
    bool focus_in_grid = false;
    auto outcome = Run({WaitForDialog(), Do([] { Tap(VK_END, VK_CONTROL); }),
                        Do([] { Tap(VK_DOWN); }),  // a new line after the last
                        Do([] { Tap(VK_TAB); }), Do([] { TypeKeys("abc"); }), GetParam().post(),
                        WaitFor([] { return MessageBoxWindow() != nullptr; }),
                        Do([] { Tap(VK_RETURN); }),  // OK
                        WaitFor([] { return MessageBoxWindow() == nullptr; }),
                        Do([&] { focus_in_grid = FocusInLineGrid(Dialog()); }),
                        Do([] { TypeKeys("03"); }), Do([] { Tap(VK_UP); }),  // posts the line
                        ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_TRUE(focus_in_grid);
    // No key moves the cursor between closing the box and typing "03", so H:03:abc shows that the
    // focus was on the code column and that the typed name survived the refusal.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b", "H:03:abc"}));
}

INSTANTIATE_TEST_SUITE_P(
    ByKeyOrNavigator, RefusedPostFocus,
    testing::Values(Refusal{"Enter", [] { return Do([] { Tap(VK_RETURN); }); }},
                    Refusal{"NavigatorPost",
                            [] {
                                // The click point is worked out when the step runs, as there is no
                                // dialog window before that.
                                return Do([] {
                                    ClickClient(Dialog(), NavigatorButtonPoint(kNavigatorPost));
                                });
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

// Focuses the exit button without pressing it: the mouse goes down on it
// and comes up elsewhere.
Step FocusExitButton() {
    return Do([] {
        // Both points are client positions in the dialog, turned into screen positions for the
        // mouse.
        MouseDown(ClientToScreenPoint(Dialog(), ExitButtonPoint()));
        MouseUp(ClientToScreenPoint(Dialog(), {100, 20}));
    });
}

Step ExpectExitButtonFocused() {
    return Do([] {
        EXPECT_NE(Dialog(), nullptr) << "moving off the button before release does not press it";
        // GetFocus answers for the calling thread alone, so this step has to run on the dialog's
        // thread.
        EXPECT_EQ(GetFocus(), Dialog() ? ChildAt(Dialog(), ExitButtonPoint()) : nullptr);
    });
}

// One way to close the dialog. It returns a list because some ways need several steps, such as
// focusing the button, checking the focus and then pressing a key.
struct WayOut {
    const char* name;
    std::vector<Step> (*steps)();
};

void PrintTo(const WayOut& w, std::ostream* out) {
    *out << w.name;
}

class DialogWayOut : public DialogInput, public testing::WithParamInterface<WayOut> {};

// Each way out leaves the line being edited unwritten, without a question.
TEST_P(DialogWayOut, ClosesWithCancelRunsTheCloseStepAndDropsTheEdit) {
    AddLines();
    std::wstring typed;
    // Tab moves to LINE_NAME and typing opens its editor. The editor's text is read at once, to
    // prove that an edit really was open when the dialog closed.
    std::vector<Step> steps{WaitForDialog(), Do([] { Tap(VK_TAB); }), Do([] { TypeKeys("zzz"); }),
                            Do([&] { typed = Text(GetFocus()); })};
    Append(steps, GetParam().steps());
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    // The result is the same 0 for each way out, whether by button, frame or menu.
    EXPECT_EQ(outcome.value, 0);
    EXPECT_EQ(velmora->CurID(), "H") << "the close step ran";
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(typed, L"zzz") << "LINE_NAME of the first line was being edited";
    // "zzz" appears nowhere: the first line still reads "a".
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b"}));
}

// The key that picks Close may be sent only once the menu is up; before that it would go to the
// grid being edited.
Step WaitForSystemMenu() {
    return WaitFor([] { return ThreadWindow(L"VelmoraSkinPopupMenu") != nullptr; });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogWayOut,
    testing::Values(WayOut{"ExitButtonClick", [] { return std::vector<Step>{ClickExitButton()}; }},
                    WayOut{"ExitButtonEnter",
                           [] {
                               // The focus is checked before the key is sent, so a failure shows
                               // whether the button lacked the focus or ignored the key.
                               return std::vector<Step>{FocusExitButton(),
                                                        ExpectExitButtonFocused(),
                                                        Do([] { Tap(VK_RETURN); })};
                           }},
                    WayOut{"ExitButtonSpace",
                           [] {
                               return std::vector<Step>{FocusExitButton(),
                                                        ExpectExitButtonFocused(),
                                                        Do([] { Tap(VK_SPACE); })};
                           }},
                    WayOut{"FrameCloseButton",
                           [] {
                               return std::vector<Step>{Do([] {
                                   POINT close = FramePoint(Dialog(), HTCLOSE);
                                   // A negative x means that no point of the frame answered to the
                                   // close button.
                                   EXPECT_GE(close.x, 0) << "the frame has a close button";
                                   ClickScreen(close);
                               })};
                           }},
                    WayOut{"SystemMenuCloseByKeys",
                           [] {
                               // Alt+Space opens the window's system menu, and C is the letter
                               // that picks Close in it.
                               return std::vector<Step>{Do([] { Tap(VK_SPACE, VK_MENU); }),
                                                        WaitForSystemMenu(), Do([] { Tap('C'); })};
                           }},
                    WayOut{"SystemMenuButtonThenClose",
                           [] {
                               return std::vector<Step>{Do([] {
                                                            POINT menu =
                                                                FramePoint(Dialog(), HTSYSMENU);
                                                            EXPECT_GE(menu.x, 0);
                                                            ClickScreen(menu);
                                                        }),
                                                        WaitForSystemMenu(), Do([] { Tap('C'); })};
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// StillOpenWith does the real check here, as it expects the focus in the line grid after the Tab.
TEST_F(DialogInput, TabFromTheExitButtonGoesToTheLineGrid) {
    AddLines();
    auto outcome =
        Run({WaitForDialog(), FocusExitButton(), ExpectExitButtonFocused(), Do([] { Tap(VK_TAB); }),
             StillOpenWith({"H:01:a", "H:02:b"}), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
}

// Clicks the navigator's Delete and waits for the question.
std::vector<Step> AskToDelete() {
    // Returns a list so that each round of the delete test can append it. It first checks that the
    // window under the point is the navigator, so a changed layout fails here and not as a wait
    // for a box that never comes.
    return {Do([] {
                EXPECT_EQ(ClassOf(ChildAt(Dialog(), NavigatorButtonPoint(kNavigatorDelete))),
                          L"VelmoraDBNavigator");
                ClickClient(Dialog(), NavigatorButtonPoint(kNavigatorDelete));
            }),
            WaitFor([] { return ConfirmBoxWindow() != nullptr; })};
}

// The box closes some time after the key or click, so the database and focus are looked at only
// once it is gone.
Step WaitForConfirmGone() {
    return WaitFor([] { return ConfirmBoxWindow() == nullptr; });
}

TEST_F(DialogInput, NavigatorDeleteAsksAndDeletesOnlyOnOK) {
    AddLines();
    std::wstring caption;
    std::vector<std::wstring> texts, buttons;
    std::vector<Step> steps{WaitForDialog()};
    Append(steps, AskToDelete());
    Append(steps, {Do([&] {
                       // The contents of the box are taken in the first round and compared after
                       // the run, when the window itself is gone.
                       HWND box = ConfirmBoxWindow();
                       caption = Text(box);
                       texts = ChildTexts(box, L"Static");
                       buttons = ChildTexts(box, L"Button");
                       ClickScreen(CentreOf(ChildWithText(box, L"Button", L"Cancel")));
                   }),
                   WaitForConfirmGone(), StillOpenWith({"H:01:a", "H:02:b"})});
    Append(steps, AskToDelete());
    Append(steps,
           {Do([] { Tap(VK_ESCAPE); }), WaitForConfirmGone(), StillOpenWith({"H:01:a", "H:02:b"})});
    Append(steps, AskToDelete());
    // Enter counts as OK, so OK is the button that answers the key when the box opens.
    Append(steps, {Do([] { Tap(VK_RETURN); }), WaitForConfirmGone(), StillOpenWith({"H:02:b"})});
    Append(steps, AskToDelete());
    Append(steps,
           {Do([] { ClickScreen(CentreOf(ChildWithText(ConfirmBoxWindow(), L"Button", L"OK"))); }),
            WaitForConfirmGone(), StillOpenWith({})});
    steps.push_back(ClickExitButton());

    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(caption, L"Confirm");
    // Looks for the question among the static texts, so another static child in the box does not
    // matter.
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Delete record?"), texts.end());
    EXPECT_EQ(buttons, (std::vector<std::wstring>{L"OK", L"Cancel"}));
    EXPECT_EQ(Lines(), std::vector<std::string>{});
    EXPECT_EQ(velmora->CurID(), "") << "every line was deleted during the run";
}

}  // namespace
}  // namespace velmora::test
