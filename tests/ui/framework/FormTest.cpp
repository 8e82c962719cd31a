// The form's modal run on real windows: the thread's windows disabled and
// given back, the active window restored, the ways out and their results,
// a quit request, and the close step's answer.
#include <gtest/gtest.h>

#include "tests/ui/UiWindows.h"
#include "ui/framework/Form.h"

namespace velmora::test {
namespace {

// A plain top-level window of the thread, standing in for the host's.
struct HostWindow {
    // The defaults give a visible, enabled window; the flags make the hidden and the disabled ones
    // that a modal run has to leave as they were.
    explicit HostWindow(bool shown = true, bool enabled = true) {
        form.CreateForm({.client_width = 200, .client_height = 100, .caption = "host"});
        if (shown) ShowWindow(form.Hwnd(), SW_SHOW);
        if (!enabled) EnableWindow(form.Hwnd(), FALSE);
    }
    HWND Hwnd() const { return form.Hwnd(); }
    ui::TForm form;
};

// Each test starts with the host window active and the dialog created but not yet run. The test
// body prepares a script and then calls ShowModal, which blocks until a step ends the run.
class FormModalRun : public testing::Test {
protected:
    FormModalRun() {
        dialog.CreateForm({.client_width = 688,
                           .client_height = 391,
                           .caption = "側賣頭管理",
                           .position = ui::poDesktopCenter});
        // Only counts and leaves the action as it came, so the close goes ahead. The count tells
        // whether the close step ran at all.
        dialog.OnClose = [this](ui::TCloseAction&) { ++closes; };
        SetForegroundWindow(host.Hwnd());
        SetActiveWindow(host.Hwnd());
    }
    ~FormModalRun() override { EXPECT_FALSE(DrainQuit()) << "a quit request was left"; }

    // The step that waits for the dialog to be up and running.
    Step Running(std::function<void()> then) {
        // Holds its own copy of then, because the step runs after this call has returned. What
        // then captures by reference must live until ShowModal returns.
        return [this, then] {
            if (!IsWindowVisible(dialog.Hwnd()) || GetActiveWindow() != dialog.Hwnd()) return false;
            then();
            return true;
        };
    }

    // Declared before the dialog, so it is still there when the dialog is destroyed.
    HostWindow host;
    ui::TForm dialog;
    int closes = 0;
};

TEST_F(FormModalRun, DisablesTheThreadsWindowsAndGivesThemBack) {
    HostWindow other;
    HostWindow hidden(/*shown=*/false);
    HostWindow disabled(/*shown=*/true, /*enabled=*/false);
    // Showing the other windows may have moved the activation, so the host is made active again
    // before the run records where to return.
    SetActiveWindow(host.Hwnd());
    StepScript script({Running([&] {
        EXPECT_FALSE(IsWindowEnabled(host.Hwnd()));
        EXPECT_FALSE(IsWindowEnabled(other.Hwnd()));
        EXPECT_TRUE(IsWindowEnabled(hidden.Hwnd())) << "a hidden window is left alone";
        EXPECT_TRUE(IsWindowEnabled(dialog.Hwnd()));
        EXPECT_TRUE(dialog.Modal());
        dialog.Close();
    })});

    EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);

    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsWindowVisible(dialog.Hwnd()));
    EXPECT_TRUE(IsWindowEnabled(host.Hwnd()));
    EXPECT_TRUE(IsWindowEnabled(other.Hwnd()));
    // Only the windows that the run itself disabled are enabled again.
    EXPECT_FALSE(IsWindowEnabled(disabled.Hwnd())) << "a window disabled before stays so";
    EXPECT_EQ(GetActiveWindow(), host.Hwnd());
    EXPECT_FALSE(dialog.QuitRequest().has_value());
}

struct WayOut {
    const char* name;
    std::function<void(ui::TForm&)> leave;
    // What ShowModal has to return for this way out.
    int result;
};

class FormWaysOut : public FormModalRun, public testing::WithParamInterface<WayOut> {};

TEST_P(FormWaysOut, EndTheRunThroughTheCloseStep) {
    StepScript script({Running([&] { GetParam().leave(dialog); })});
    EXPECT_EQ(dialog.ShowModal(), GetParam().result);
    EXPECT_TRUE(script.Finished());
    // Setting a modal result passes through the close step too, exactly once, as the other ways
    // out do.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(GetActiveWindow(), host.Hwnd());
}

INSTANTIATE_TEST_SUITE_P(
    Form, FormWaysOut,
    testing::Values(
        WayOut{"Close", [](ui::TForm& f) { f.Close(); }, ui::mrCancel},
        WayOut{"SystemCloseRequest", [](ui::TForm& f) { PostMessageW(f.Hwnd(), WM_CLOSE, 0, 0); },
               ui::mrCancel},
        WayOut{"ModalResultOk", [](ui::TForm& f) { f.SetModalResult(ui::mrOk); }, ui::mrOk}),
    [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST_F(FormModalRun, QuitRequestEndsTheRunWithoutTheCloseStepAndIsTakenFromTheQueue) {
    // 7 is just a recognisable exit code, looked for again in QuitRequest below.
    StepScript script({Running([] { PostQuitMessage(7); })});

    EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);

    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(closes, 0) << "the close step ran";
    // Stops the test when there is no value, since the next line dereferences it.
    ASSERT_TRUE(dialog.QuitRequest().has_value());
    EXPECT_EQ(*dialog.QuitRequest(), 7);
    EXPECT_FALSE(DrainQuit()) << "the quit request reached the caller's queue";
    EXPECT_FALSE(IsWindowVisible(dialog.Hwnd()));
    EXPECT_TRUE(IsWindowEnabled(host.Hwnd()));
}

TEST_F(FormModalRun, CloseStepAnsweringNoneKeepsTheRunGoing) {
    // Replaces the fixture's handler, so it does the counting itself. The first close is refused,
    // and the second leaves the action alone and ends the run.
    dialog.OnClose = [this](ui::TCloseAction& action) {
        if (++closes == 1) action = ui::caNone;
    };
    // The second step waits for the refused close, checks that the dialog is still up with its
    // result back at mrNone, and closes again, or the run would not end.
    StepScript script({Running([&] { dialog.Close(); }), [&] {
                           if (closes != 1) return false;
                           EXPECT_TRUE(IsWindowVisible(dialog.Hwnd()));
                           EXPECT_EQ(dialog.ModalResult(), ui::mrNone);
                           dialog.Close();
                           return true;
                       }});
    EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(closes, 2);
}

TEST_F(FormModalRun, HasTheDesignedClientAreaAndCaptionAndIsCentredOnTheDesktop) {
    RECT client{};
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    GetClientRect(dialog.Hwnd(), &client);
    EXPECT_EQ(client.right, 688);
    EXPECT_EQ(client.bottom, 391);
    EXPECT_EQ(Text(dialog.Hwnd()), L"側賣頭管理");
    EXPECT_FALSE(GetWindowLongW(dialog.Hwnd(), GWL_STYLE) & WS_SYSMENU) << "no border icons";
    StepScript script({Running([&] {
        RECT window{};
        GetWindowRect(dialog.Hwnd(), &window);
        // Half of what the window leaves free: 700 wide on a 1920 wide desktop gives 610. Measured
        // during the run, when the dialog is in its place.
        EXPECT_EQ(window.left,
                  (GetSystemMetrics(SM_CXVIRTUALSCREEN) - (window.right - window.left)) / 2);
        EXPECT_EQ(window.top,
                  (GetSystemMetrics(SM_CYVIRTUALSCREEN) - (window.bottom - window.top)) / 2);
        dialog.Close();
    })});
    dialog.ShowModal();
    EXPECT_TRUE(script.Finished());
}

// A hook that keeps the system's close requests from the form.
class KeepOpen : public ui::FormMessageHook {
public:
    bool OnFormMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) override {
        // False lets the message go on to the form; true ends it here with the given result.
        if (msg != WM_CLOSE) return false;
        ++kept;
        result = 0;
        return true;
    }
    int kept = 0;
};

TEST_F(FormModalRun, MessageHookSeesTheFormsMessagesFirst) {
    KeepOpen hook;
    dialog.SetMessageHook(&hook);
    // The first step posts the system's request and the second waits until the hook has kept it.
    // Close then ends the run although the hook still refuses WM_CLOSE.
    StepScript script({Running([&] { PostMessageW(dialog.Hwnd(), WM_CLOSE, 0, 0); }), [&] {
                           if (hook.kept == 0) return false;
                           EXPECT_EQ(closes, 0);
                           dialog.Close();
                           return true;
                       }});
    EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(closes, 1);
    // The hook is local to this test and the dialog belongs to the fixture, which outlives it, so
    // the pointer is cleared before the hook goes.
    dialog.SetMessageHook(nullptr);
}

}  // namespace
}  // namespace velmora::test
