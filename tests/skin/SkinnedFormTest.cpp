// The skin on the form class the dialog is built on: loaded with the form's
// components, frame and skinned controls from the first paint, the window
// made with the skin's frame when the skin form is attached first, and the
// frame's ways to close ending the modal run as the exit button does.
#include <gtest/gtest.h>

#include "SkinTestWindow.h"
#include "tests/ui/UiWindows.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPanel.h"
#include "ui/framework/Form.h"

namespace velmora::test {
namespace {

using skin::TCaptionButton;

class SkinnedForm : public ui::TForm {
public:
    TbsCompressedStoredSkin bsCompressedStoredSkin1;
    TbsSkinData bsSkinData1;
    TbsBusinessSkinForm bsBusinessSkinForm1;
    ui::TbsSkinPanel bsSkinPanel1;
    ui::TbsSkinButton bsSkinButton1;
    int close_steps = 0;
    int frame_changes = 0;  // frames calculated once the window was made

    // `attach_first`: the skin form before the window, as the dialog does;
    // else on the window made with the standard frame.
    explicit SkinnedForm(bool attach_first = false) {
        bsCompressedStoredSkin1.LoadFromResource();
        bsSkinData1.CompressedStoredSkin = &bsCompressedStoredSkin1;
        bsSkinData1.Loaded();
        bsBusinessSkinForm1.SkinData = &bsSkinData1;
        if (attach_first) bsBusinessSkinForm1.Attach(*this);
        CreateForm({.client_width = kClientWidth,
                    .client_height = kClientHeight,
                    .caption = "側賣頭管理",
                    .position = ui::poDesktopCenter});
        created_ = true;
        if (!attach_first) bsBusinessSkinForm1.Attach(*this);
        bsSkinPanel1.Create(*this, {.align = ui::alTop, .height = 41});
        bsSkinPanel1.SetSkinData(&bsSkinData1);
        bsSkinButton1.Create(bsSkinPanel1, {.left = 592, .top = 8, .width = 75, .height = 25});
        bsSkinButton1.SetSkinData(&bsSkinData1);
        bsSkinButton1.SetCaption("離開");
        bsSkinButton1.OnClick = [this] { Close(); };
        OnClose = [this](ui::TCloseAction&) { ++close_steps; };
    }

    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
        if (msg == WM_NCCALCSIZE && created_) ++frame_changes;
        return ui::TForm::OnMessage(msg, wparam, lparam);
    }

    // The button's rectangle is relative to the window, so the window's screen position is added
    // to its centre.
    POINT ButtonCentre(TCaptionButton button) const {
        RECT r = bsBusinessSkinForm1.CaptionButtonRect(button), window;
        GetWindowRect(Hwnd(), &window);
        return {window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2};
    }

private:
    bool created_ = false;
};

TEST(SkinnedFormMade, WithTheSkinsFrameWhenTheSkinFormIsAttachedFirst) {
    SkinnedForm form(true);
    RECT client{}, window{};
    GetClientRect(form.Hwnd(), &client);
    GetWindowRect(form.Hwnd(), &window);
    const skin::Margins& frame = form.bsSkinData1.FindPiece("form")->margins;
    EXPECT_EQ(client.right, kClientWidth);
    EXPECT_EQ(client.bottom, kClientHeight);
    EXPECT_EQ(window.right - window.left, kClientWidth + frame.left + frame.right);
    EXPECT_EQ(window.bottom - window.top, kClientHeight + frame.top + frame.bottom);
    EXPECT_EQ(GetWindowLongPtrW(form.Hwnd(), GWL_STYLE) & (WS_CAPTION | WS_SYSMENU), 0);
    EXPECT_EQ(form.frame_changes, 0) << "the frame was not made again";
    EXPECT_TRUE(form.bsBusinessSkinForm1.Active());
}

// One way for a user to close the form; the same test runs for each.
struct CloseWay {
    const char* name;
    void (*act)(SkinnedForm&);
};

class SkinnedFormClose : public testing::TestWithParam<CloseWay> {};

TEST_P(SkinnedFormClose, EndsTheModalRunWithCancelAndRunsTheCloseStep) {
    SkinnedForm form;
    SIZE client{};
    int nonclient_top = 0;
    LONG_PTR style = 0;
    bool acted = false;
    StepScript script({[&] {
        if (!IsWindowVisible(form.Hwnd()) || acted) return acted;
        RECT r;
        GetClientRect(form.Hwnd(), &r);
        client = {r.right, r.bottom};
        POINT origin{0, 0};
        ClientToScreen(form.Hwnd(), &origin);
        RECT window;
        GetWindowRect(form.Hwnd(), &window);
        nonclient_top = origin.y - window.top;
        style = GetWindowLongPtrW(form.Hwnd(), GWL_STYLE);
        GetParam().act(form);
        return acted = true;
    }});
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(form.close_steps, 1);
    EXPECT_EQ(client.cx, kClientWidth);
    EXPECT_EQ(client.cy, kClientHeight);
    // Nothing of the standard caption: the skin's frame is the whole non-client area.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), 0);
    EXPECT_EQ(nonclient_top, form.bsSkinData1.FindPiece("form")->margins.top);
    EXPECT_FALSE(DrainQuit());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SkinnedFormClose,
    testing::Values(
        CloseWay{"FrameCloseButton",
                 [](SkinnedForm& f) { ClickAt(f.ButtonCentre(TCaptionButton::Close)); }},
        CloseWay{"SystemMenuClose",
                 [](SkinnedForm&) {
                     AltSpace();
                     Tap('C');
                 }},
        CloseWay{"ExitButton", [](SkinnedForm& f) { ClickAt(f.bsSkinButton1.Hwnd()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
