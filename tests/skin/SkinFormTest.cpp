/*
 * Drives a real window with the skinned frame through its styles, painting, hit tests, caption
 * buttons, system menu, moving, sizing, rolling up and maximising, and checks how skin data loads
 * or fails. The SkinForm tests open a SkinnedWindow, send it mouse and key input, and pump
 * messages until the expected state appears. An open menu runs a loop of its own, so input meant
 * for it is prepared in on_timer and a timer is started before the menu opens. These tests use the
 * desktop's real pointer, keyboard and foreground window, so other activity there can disturb
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "SkinTestData.h"
#include "SkinTestWindow.h"
#include "skin/format/SkinFile.h"
#include "tests/support/Watchdog.h"
#include "tests/support/win32/ScreenPixels.h"

namespace velmora::test {
namespace {

using skin::TCaptionButton;

// In the order the buttons stand from left to right, which the hit test case relies on both for
// positions and for its parallel list of codes.
constexpr TCaptionButton kAll[] = {TCaptionButton::SystemMenu, TCaptionButton::RollUp,
                                   TCaptionButton::Minimize, TCaptionButton::Maximize,
                                   TCaptionButton::Close};
// Close has no flag here: it is shown even when a window is opened with 0.
constexpr unsigned kAllIcons =
    skin::biSystemMenu | skin::biMinimize | skin::biMaximize | skin::biRollUp;

// A client rectangle starts at 0, 0, so its right and bottom are the width and height.
SIZE ClientSize(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return {r.right, r.bottom};
}

int WindowHeight(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r.bottom - r.top;
}

// Opens the window on demand, as the border icons differ between tests. Expected frame sizes come
// from the skin's "form" piece and not from fixed numbers, so a redrawn skin does not break them.
class SkinForm : public testing::Test {
protected:
    // May be called again within a test. The new window is constructed before the old one is
    // destroyed, and handles or rectangles taken earlier no longer apply.
    void Open(unsigned icons) {
        window_ = std::make_unique<SkinnedWindow>();
        window_->Open(icons);
        PumpBriefly();
    }
    HWND Hwnd() const { return window_->Hwnd(); }
    const skin::Margins& Frame() const { return window_->data.FindPiece("form")->margins; }

    // Declared before window_ and so destroyed after it, which keeps it in place while the window
    // is torn down.
    velmora::test::Watchdog watchdog_{std::chrono::seconds(60)};
    std::unique_ptr<SkinnedWindow> window_;
};

TEST_F(SkinForm, SkinLoadsBeforeTheFirstPaintAndReplacesTheStandardCaption) {
    Open(0);
    EXPECT_TRUE(window_->painted);
    EXPECT_TRUE(window_->first_paint_skinned);
    LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; zero means that both are gone.
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_SYSMENU, 0);
    EXPECT_EQ(ClientSize(Hwnd()).cx, kClientWidth);
    EXPECT_EQ(ClientSize(Hwnd()).cy, kClientHeight);
    // The non-client area is exactly the skin's frame.
    RECT window, client{0, 0, 0, 0};
    GetWindowRect(Hwnd(), &window);
    // ClientToScreen converts one point, here the rectangle's left and top. They become the client
    // area's origin on the screen; right and bottom stay 0 and are not used.
    ClientToScreen(Hwnd(), reinterpret_cast<POINT*>(&client));
    EXPECT_EQ(client.left - window.left, Frame().left);
    EXPECT_EQ(client.top - window.top, Frame().top);
    EXPECT_EQ(WindowHeight(Hwnd()), kClientHeight + Frame().top + Frame().bottom);
    wchar_t text[64];
    GetWindowTextW(Hwnd(), text, 64);
    // The title must survive the loss of the caption style.
    EXPECT_STREQ(text, L"側賣頭管理");
}

// The frame as the window shows it: its whole non-client area.
std::vector<uint32_t> FramePixels(HWND hwnd) {
    RECT window;
    GetWindowRect(hwnd, &window);
    ui::WindowDC dc(hwnd, true);
    // A window DC has its origin at the window's top left corner, so the rectangle starts at 0, 0
    // wherever the window stands, and two captures can be compared.
    return DcPixels(dc.Get(), {0, 0, window.right - window.left, window.bottom - window.top});
}

// The frame is painted once as the window shows, with the state it has by
// then; after that and every later change it shows what painting it afresh
// shows.
TEST_F(SkinForm, FrameShowsWhatAFreshPaintShows) {
    Open(kAllIcons);
    // Exists to take the foreground, which makes the skinned window inactive.
    ui::WindowHandle other(CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                           100, 60, nullptr, nullptr, ui::ModuleInstance(),
                                           nullptr));
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // The steps build on one another: "active again" needs the other window in front and
    // "restored" needs the window maximised, so their order matters.
    const Step steps[] = {
        {"shown", [] {}},
        {"another window active", [&] { SetForegroundWindow(other.Get()); }},
        {"active again", [&] { SetForegroundWindow(Hwnd()); }},
        {"hidden and shown again",
         [&] {
             ShowWindow(Hwnd(), SW_HIDE);
             ShowWindow(Hwnd(), SW_SHOW);
         }},
        {"maximised", [&] { ShowWindow(Hwnd(), SW_MAXIMIZE); }},
        {"restored", [&] { ShowWindow(Hwnd(), SW_RESTORE); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        PumpBriefly();
        // Must be captured before the redraw below. RDW_UPDATENOW paints before RedrawWindow
        // returns, so a capture taken after it would compare a fresh picture with itself.
        const std::vector<uint32_t> shown = FramePixels(Hwnd());
        RedrawWindow(Hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(shown == FramePixels(Hwnd())) << "the frame shows a stale picture";
    }
}

TEST_F(SkinForm, CaptionButtonsFollowTheBorderIconsAndAnswerHitTests) {
    struct Case {
        unsigned icons;
        std::vector<TCaptionButton> shown;
    };
    // Parallel to kAll. RollUp has no hit code of its own in Windows and answers with HTHELP.
    const LRESULT codes[] = {HTSYSMENU, HTHELP, HTMINBUTTON, HTMAXBUTTON, HTCLOSE};
    for (const Case& c : {Case{0, {TCaptionButton::Close}},
                          Case{skin::biMinimize, {TCaptionButton::Minimize, TCaptionButton::Close}},
                          Case{kAllIcons, {std::begin(kAll), std::end(kAll)}}}) {
        SCOPED_TRACE(c.icons);
        Open(c.icons);
        int last_right = -1;
        for (size_t i = 0; i < 5; ++i) {
            bool expected = std::find(c.shown.begin(), c.shown.end(), kAll[i]) != c.shown.end();
            EXPECT_EQ(window_->skin_form.ButtonShown(kAll[i]), expected);
            RECT r = window_->skin_form.CaptionButtonRect(kAll[i]);
            EXPECT_EQ(!IsRectEmpty(&r), expected);
            if (!expected) continue;
            // A rectangle's right edge lies just outside it, so "greater" asks for at least one
            // free column between neighbours. The start value of -1 lets the first button begin at
            // 0.
            EXPECT_GT(r.left, last_right);  // left to right in the listed order
            last_right = r.right;
            EXPECT_LE(r.bottom, Frame().top);  // inside the caption
            POINT p = window_->ButtonCentre(kAll[i]);
            EXPECT_EQ(SendMessageW(Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), codes[i]);
        }
        RECT w;
        GetWindowRect(Hwnd(), &w);
        // Takes offsets from the window's corner, while WM_NCHITTEST expects screen coordinates.
        auto hit = [&](int x, int y) {
            return SendMessageW(Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(w.left + x, w.top + y));
        };
        EXPECT_EQ(hit(100, Frame().top / 2), HTCAPTION);
        EXPECT_EQ(hit(300, 200), HTCLIENT);
        EXPECT_EQ(hit(1, 200), HTLEFT);
        // The last column is width - 1, since w.right is already outside the window.
        EXPECT_EQ(hit(w.right - w.left - 1, 200), HTRIGHT);
        EXPECT_EQ(hit(300, w.bottom - w.top - 1), HTBOTTOM);
        // The corner lies on two edges at once and must answer as the corner, or sizing there
        // would follow one direction.
        EXPECT_EQ(hit(w.right - w.left - 1, w.bottom - w.top - 1), HTBOTTOMRIGHT);
        // The topmost row sizes the window although it is part of the caption's margin.
        EXPECT_EQ(hit(300, 0), HTTOP);
    }
}

// Press at `from`, move by `by` in steps, release: all queued at once, since
// the system's move and size loop runs inside the press's message.
void Drag(POINT from, POINT by) {
    velmora::test::SendMouse(from);
    // Lets the window see the pointer arrive before the button goes down.
    PumpBriefly();
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &down, sizeof down);
    // Multiplying before dividing makes the last step land exactly on the target: 30 gives 7, 15,
    // 22 and 30.
    for (int step = 1; step <= 4; ++step)
        velmora::test::SendMouse({from.x + by.x * step / 4, from.y + by.y * step / 4});
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &up, sizeof up);
}

// Wine hands the sizing of a window it lets the window manager manage to
// that window manager; a test bed without one sizes only unmanaged windows.
bool WineLeavesSizingToAWindowManager() {
    wchar_t value[8] = L"";
    DWORD size = sizeof value;
    // If the value cannot be read, the answer depends on whether this is Wine at all, told by an
    // export that Wine adds to ntdll. Windows itself has neither, so the result is false and the
    // sizing test runs. A value that is present counts as "no" when it begins with N or n.
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Managed", RRF_RT_REG_SZ,
                     nullptr, value, &size) != ERROR_SUCCESS)
        return GetModuleHandleW(L"ntdll.dll") &&
               GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    return value[0] != L'N' && value[0] != L'n';
}

TEST_F(SkinForm, MovesByTheCaption) {
    Open(0);
    RECT before, after;
    GetWindowRect(Hwnd(), &before);
    // Half way down the caption and 200 pixels in, clear of the sizing edge and of the close
    // button, the only one shown.
    Drag({before.left + 200, before.top + Frame().top / 2}, {40, 30});
    // The predicate also refreshes "after", which the checks below read. The system's loop ends
    // with the release inside one message, so the first change seen is the whole move.
    EXPECT_TRUE(PumpUntil([&] {
        GetWindowRect(Hwnd(), &after);
        return after.left != before.left;
    }));
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 30);
    // An unchanged width shows that the drag moved the window and did not size it.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

TEST_F(SkinForm, SizesByTheFrame) {
    if (WineLeavesSizingToAWindowManager())
        GTEST_SKIP() << "Wine leaves sizing to a window manager (set HKCU\\Software\\Wine\\X11 "
                        "Driver, Managed=N on a test bed without one)";
    Open(0);
    RECT r;
    GetWindowRect(Hwnd(), &r);
    // Two pixels inside the bottom right corner, still within the frame. Dragging inwards takes 50
    // from the width and 40 from the height.
    Drag({r.right - 2, r.bottom - 2}, {-50, -40});
    EXPECT_TRUE(PumpUntil([&] { return ClientSize(Hwnd()).cx != kClientWidth; }));
    EXPECT_EQ(ClientSize(Hwnd()).cx, kClientWidth - 50);
    EXPECT_EQ(ClientSize(Hwnd()).cy, kClientHeight - 40);
    // The left edge sizes from the left.
    GetWindowRect(Hwnd(), &r);
    // Pulling the left edge 30 to the right narrows the window again: 50 + 30 = 80 less than at
    // first. The rectangle was read again because the first drag had changed it.
    Drag({r.left + 1, r.top + 200}, {30, 0});
    EXPECT_TRUE(PumpUntil([&] { return ClientSize(Hwnd()).cx != kClientWidth - 50; }));
    EXPECT_EQ(ClientSize(Hwnd()).cx, kClientWidth - 80);
}

TEST_F(SkinForm, FrameCloseButtonClickAsksTheFormToClose) {
    Open(0);
    ClickAt(window_->ButtonCentre(TCaptionButton::Close));
    EXPECT_TRUE(PumpUntil([&] { return window_->close_requests > 0; }));
    // Exactly one: a click handled both as a press and as a release would count twice.
    EXPECT_EQ(window_->close_requests, 1);
}

TEST_F(SkinForm, PressingACaptionButtonAndLeavingItDoesNothing) {
    Open(0);
    velmora::test::SendMouse(window_->ButtonCentre(TCaptionButton::Close));
    PumpBriefly();
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &in, sizeof in);
    PumpBriefly();
    // Released well to the left of the button, at 300 on the screen. The pumping between the steps
    // lets the press be handled on the button before the pointer leaves it.
    velmora::test::SendMouse({window_->ButtonCentre(TCaptionButton::Close).x - 200, 300});
    PumpBriefly();
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
    PumpBriefly();
    EXPECT_EQ(window_->close_requests, 0);
}

TEST_F(SkinForm, SystemMenuHasTheEntriesWithTheirStates) {
    Open(0);
    auto items = window_->skin_form.SystemMenuItems();
    ASSERT_EQ(items.size(), 5u);
    const wchar_t* captions[] = {L"&Restore", L"Mi&nimize", L"Ma&ximize", L"Ro&llUp", L"&Close"};
    // In the order of the captions. RollUp is enabled although no border icon was asked for, so
    // the entry does not depend on biRollUp; Minimize and Maximize do depend on their icons.
    const bool enabled[] = {false, false, false, true, true};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].caption, captions[i]);
        EXPECT_EQ(items[i].enabled, enabled[i]);
    }
    window_->skin_form.RollUp();
    // Fetched again, since the list describes the window at the time of the call.
    items = window_->skin_form.SystemMenuItems();
    EXPECT_TRUE(items[0].enabled);   // Restore rolls down
    EXPECT_FALSE(items[3].enabled);  // already rolled up

    // A new window, so the rolled up state does not carry over.
    Open(kAllIcons);
    items = window_->skin_form.SystemMenuItems();
    EXPECT_TRUE(items[1].enabled);
    EXPECT_TRUE(items[2].enabled);
}

struct MenuKeys {
    const char* name;
    std::vector<BYTE> keys;  // typed once the menu is open
};

// WithParamInterface adds the parameter without a second testing::Test base, which SkinForm
// already brings.
class SystemMenuByKeyboard : public SkinForm, public testing::WithParamInterface<MenuKeys> {};

// Without border icons only "Ro&llUp" and "&Close" are enabled; the arrows
// skip the others.
TEST_P(SystemMenuByKeyboard, AltSpaceOpensTheSkinnedMenuAndCloseClosesTheForm) {
    Open(0);
    bool menu_shown = false;
    // Runs inside the menu's own loop, 300 ms after the timer is set, when the menu should be
    // open. It records what it saw for the check after the loop, as an assertion about an open
    // menu would come too late there.
    window_->on_timer = [&] {
        HWND menu = window_->skin_form.SystemMenu().Handle();
        menu_shown = menu && IsWindowVisible(menu);
        for (BYTE key : GetParam().keys) Tap(key);
    };
    SetTimer(Hwnd(), 1, 300, nullptr);
    AltSpace();
    EXPECT_TRUE(PumpUntil([&] { return window_->close_requests > 0; }));
    EXPECT_TRUE(menu_shown);
    EXPECT_EQ(window_->skin_form.SystemMenu().Handle(), nullptr);
    // Separates "Close" from its neighbour: if the second Down had no effect, Enter would roll the
    // window up. The case with X and N also shows that a disabled letter leaves the menu open for
    // the C that follows.
    EXPECT_FALSE(window_->skin_form.RolledUp());
}

INSTANTIATE_TEST_SUITE_P(Keys, SystemMenuByKeyboard,
                         testing::Values(MenuKeys{"Accelerator", {'C'}},
                                         MenuKeys{"DownDownEnter", {VK_DOWN, VK_DOWN, VK_RETURN}},
                                         MenuKeys{"UpWrapsToTheLast", {VK_UP, VK_RETURN}},
                                         MenuKeys{"DisabledAcceleratorIgnored", {'X', 'N', 'C'}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinForm, SystemMenuCloseEntryClickedWithTheMouseClosesTheForm) {
    Open(kAllIcons);
    window_->on_timer = [&] {
        const TbsSkinPopupMenu& menu = window_->skin_form.SystemMenu();
        // Entries count from 0, and the rectangle is in the menu's client coordinates, hence the
        // conversion before clicking.
        RECT item = menu.ItemRect(4);  // &Close
        POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ClientToScreen(menu.Handle(), &p);
        ClickAt(p);
    };
    SetTimer(Hwnd(), 1, 300, nullptr);
    // Needs the window opened with biSystemMenu; otherwise the button has an empty rectangle and
    // no place to click.
    ClickAt(window_->ButtonCentre(TCaptionButton::SystemMenu));
    EXPECT_TRUE(PumpUntil([&] { return window_->close_requests > 0; }));
}

TEST_F(SkinForm, EscapeCancelsTheSystemMenu) {
    Open(0);
    window_->on_timer = [&] { Tap(VK_ESCAPE); };
    SetTimer(Hwnd(), 1, 300, nullptr);
    AltSpace();
    // The predicate is false throughout, so this simply pumps for 800 ms: 300 until Escape is sent
    // and 500 for the menu to go. There is no event to wait for when the point is that nothing
    // closes.
    PumpUntil([] { return false; }, 800);
    EXPECT_EQ(window_->skin_form.SystemMenu().Handle(), nullptr);
    EXPECT_EQ(window_->close_requests, 0);
}

TEST_F(SkinForm, RollUpToTheCaptionAndBackByTheSystemMenu) {
    Open(0);
    int height = WindowHeight(Hwnd());
    window_->on_timer = [] { Tap('L'); };  // Ro&llUp
    SetTimer(Hwnd(), 1, 300, nullptr);
    AltSpace();
    // Stops the test on failure, because Restore is enabled below by the window being rolled up.
    ASSERT_TRUE(PumpUntil([&] { return window_->skin_form.RolledUp(); }));
    PumpBriefly();
    // Rolled up, the top and bottom margins are left and the client area has no height.
    EXPECT_EQ(WindowHeight(Hwnd()), Frame().top + Frame().bottom);
    EXPECT_EQ(ClientSize(Hwnd()).cy, 0);

    // Replaced before the timer is set again, or the second menu would get the L once more.
    window_->on_timer = [] { Tap('R'); };  // &Restore
    SetTimer(Hwnd(), 1, 300, nullptr);
    AltSpace();
    ASSERT_TRUE(PumpUntil([&] { return !window_->skin_form.RolledUp(); }));
    PumpBriefly();
    EXPECT_EQ(WindowHeight(Hwnd()), height);
    EXPECT_EQ(ClientSize(Hwnd()).cx, kClientWidth);
    EXPECT_EQ(ClientSize(Hwnd()).cy, kClientHeight);
}

TEST_F(SkinForm, MaximiseToTheWorkAreaAndRestoreByTheCaptionButton) {
    Open(kAllIcons);
    RECT before, after, work;
    GetWindowRect(Hwnd(), &before);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ClickAt(window_->ButtonCentre(TCaptionButton::Maximize));
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(Hwnd()) != FALSE; }));
    PumpBriefly();
    GetWindowRect(Hwnd(), &after);
    // The window must fill the work area exactly; a standard sizable window overhangs it by its
    // border when maximised.
    EXPECT_TRUE(EqualRect(&after, &work))
        << after.left << "," << after.top << " " << after.right << "," << after.bottom;
    EXPECT_FALSE(window_->skin_form.SystemMenuItems()[2].enabled);  // Maximize
    EXPECT_TRUE(window_->skin_form.SystemMenuItems()[0].enabled);   // Restore
    // The centre is asked for again, as the button has moved with the window's right edge.
    ClickAt(window_->ButtonCentre(TCaptionButton::Maximize));       // now the restore button
    ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(Hwnd()); }));
    PumpBriefly();
    GetWindowRect(Hwnd(), &after);
    EXPECT_TRUE(EqualRect(&after, &before));
    EXPECT_EQ(ClientSize(Hwnd()).cy, kClientHeight);
}

TEST_F(SkinForm, RollUpButtonRollsUpAndDown) {
    Open(kAllIcons);
    int height = WindowHeight(Hwnd());
    ClickAt(window_->ButtonCentre(TCaptionButton::RollUp));
    ASSERT_TRUE(PumpUntil([&] { return window_->skin_form.RolledUp(); }));
    // Checked without further pumping: the height must be in place by the time RolledUp is seen to
    // be true.
    EXPECT_EQ(WindowHeight(Hwnd()), Frame().top + Frame().bottom);
    // The caption stays visible when rolled up, so the same button can be clicked to roll down.
    ClickAt(window_->ButtonCentre(TCaptionButton::RollUp));
    ASSERT_TRUE(PumpUntil([&] { return !window_->skin_form.RolledUp(); }));
    EXPECT_EQ(WindowHeight(Hwnd()), height);
    EXPECT_EQ(ClientSize(Hwnd()).cy, kClientHeight);
}

TEST(SkinData, MissingOrDamagedSkinFailsClearlyAndStaysEmpty) {
    TbsCompressedStoredSkin stored;
    EXPECT_THROW(stored.LoadFromResource(L"NO_SUCH_SKIN"), skin::ESkinError);

    stored.LoadFromResource();
    // A copy, as the bytes are changed and then given back to the object they came from.
    std::vector<uint8_t> bytes(stored.Bytes().begin(), stored.Bytes().end());
    // The middle of the file lies in the compressed stream, far past the header, and inverting a
    // byte is sure to change it.
    bytes[bytes.size() / 2] ^= 0xFF;
    // Taking the bytes must not throw, since this stands outside the try block; the damage is
    // expected to show when Loaded reads them.
    stored.LoadFromBytes(bytes);
    TbsSkinData data;
    // The address is kept, so stored has to outlive data. Being declared first, it is destroyed
    // last.
    data.CompressedStoredSkin = &stored;
    try {
        data.Loaded();
        FAIL() << "a damaged skin was taken";
    } catch (const skin::ESkinError& e) {
        // A match at position 0 means that the message starts with the prefix, where the file
        // tests accept it anywhere.
        EXPECT_EQ(std::string(e.what()).rfind("The skin is damaged: ", 0), 0u) << e.what();
    }
    EXPECT_TRUE(data.Empty());
    EXPECT_FALSE(data.HasPicture("panel"));

    // A frame without a skin leaves the window's standard frame alone.
    TbsBusinessSkinForm form;
    form.SkinData = &data;
    // A valid window handle is all that is needed, since with empty skin data the frame is
    // expected to stay inactive.
    form.Attach(GetDesktopWindow());
    EXPECT_FALSE(form.Active());
}

TEST(SkinData, BuiltInSkinPaintsPanelsAndButtons) {
    TbsCompressedStoredSkin stored;
    stored.LoadFromResource();
    TbsSkinData data;
    data.CompressedStoredSkin = &stored;
    data.Loaded();
    EXPECT_TRUE(data.HasPicture("panel"));
    EXPECT_TRUE(data.HasPicture("button"));
    // The piece itself exists in the built-in skin, so HasPicture must tell a piece without a
    // picture from one that has it.
    EXPECT_FALSE(data.HasPicture("stdlabel"));  // a font and a colour only
    EXPECT_NE(data.ButtonFont(ui::Scale()), nullptr);
}

}  // namespace
}  // namespace velmora::test
