// The exit button and the skinned frame's caption buttons through Active
// Accessibility: push buttons whose default action "按下" does what a
// click does. The frame's client area keeps the system's own object.
#include <gtest/gtest.h>

#include "tests/accessibility/DialogAccessibility.h"

namespace velmora::test {
namespace {

// Child ids of the title bar's buttons, left in the order the bar lists them. They start at 1
// because 0 is CHILDID_SELF, the bar itself.
enum Caption { kSystemMenu = 1, kRollUp, kMinimize, kMaximize, kClose };

AccessibleRef TitleBar() {
    return AccessibleRef::FromWindow(Dialog(), OBJID_TITLEBAR);
}

class ButtonAccessibility : public DialogAccessibility {};

TEST_F(ButtonAccessibility, ExitAndCaptionButtonsArePushButtons) {
    // Filled while the dialog is open and compared after Run, when its windows are gone.
    std::wstring exit, exit_action;
    std::vector<std::wstring> caption;
    long client_role = 0;
    auto outcome = Run({WaitForDialog(), Do([&] {
                            AccessibleRef button = AccessibleRef::FromWindow(ExitButton());
                            exit = Describe(button);
                            exit_action = button.DefaultAction();
                            caption = DescribeWithChildren(TitleBar());
                            client_role = AccessibleRef::FromWindow(Dialog()).Role();
                        }),
                        ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(exit, L"button 離開 [focusable]");
    EXPECT_EQ(exit_action, L"按下");
    // The bar comes first and has no action of its own; the buttons follow in the order of
    // Caption. Their empty state list differs from the exit button's: they cannot take the focus.
    EXPECT_EQ(caption,
              (std::vector<std::wstring>{L"titlebar 側賣頭管理 []", L"button 系統功能表 [] 按下",
                                         L"button 捲起 [] 按下", L"button 最小化 [] 按下",
                                         L"button 最大化 [] 按下", L"button 關閉 [] 按下"}));
    EXPECT_EQ(client_role, ROLE_SYSTEM_CLIENT);
}

// One way of closing the dialog. The object is a function, not a reference, because the cases are
// built before any dialog exists.
struct CloseCase {
    const char* name;
    AccessibleRef (*object)();
    long child;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonPress : public ButtonAccessibility, public testing::WithParamInterface<CloseCase> {};

// Pressed while a line is being edited: the dialog closes as by a click, the
// close step runs and the edit is dropped.
TEST_P(ButtonPress, ClosesTheDialogAsAClickDoes) {
    // No exit click ends these steps: the default action itself has to close the dialog, or the
    // run does not finish as expected.
    auto outcome =
        Run({WaitForDialog(), Do([] { Tap(VK_TAB); }), Do([] { TypeKeys("zzz"); }),
             Do([] { EXPECT_EQ(GetParam().object().DoDefaultAction(GetParam().child), S_OK); })});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(velmora->CurID(), "H") << "the close step ran";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:\xa5\xd2\xa4\x41"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ButtonPress,
    testing::Values(CloseCase{"ExitButton", [] { return AccessibleRef::FromWindow(ExitButton()); },
                              CHILDID_SELF},
                    CloseCase{"CaptionClose", TitleBar, kClose}),
    [](const auto& info) { return std::string(info.param.name); });

// Measures the whole window with its frame, so a rolled-up dialog still has some height; a failed
// call reads as 0.
int DialogHeight() {
    RECT r{};
    GetWindowRect(Dialog(), &r);
    return r.bottom - r.top;
}

TEST_F(ButtonAccessibility, RollUpPressedRollsUpAndIsRenamed) {
    // The height before the first press is the reference for both waits: below half of it counts
    // as rolled up, and the second press has to bring back exactly this height. The name is read
    // only after each wait, when the change has taken effect.
    int height = 0;
    auto outcome =
        Run({WaitForDialog(), Do([&] {
                 height = DialogHeight();
                 EXPECT_EQ(TitleBar().DoDefaultAction(kRollUp), S_OK);
             }),
             WaitFor([&] { return DialogHeight() < height / 2; }),
             Do([] { EXPECT_EQ(TitleBar().Name(kRollUp), L"展開"); }),
             Do([] { EXPECT_EQ(TitleBar().DoDefaultAction(kRollUp), S_OK); }),
             WaitFor([&] { return DialogHeight() == height; }),
             Do([] { EXPECT_EQ(TitleBar().Name(kRollUp), L"捲起"); }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
}

}  // namespace
}  // namespace velmora::test
