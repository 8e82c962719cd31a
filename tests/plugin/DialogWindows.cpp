/*
 * Locates the dialog, its boxes and its controls for the tests and sends them real mouse input.
 * Windows are found by class name among the thread's own, controls by fixed client coordinates
 * measured at the designed size, so those points miss their targets once the dialog is resized. A
 * client point must go through ClientToScreenPoint before the mouse functions take it; FramePoint
 * and CentreOf already give screen coordinates.
 */
#include "tests/plugin/DialogWindows.h"

#include "os/CodePage.h"
#include "tests/support/win32/MouseInput.h"

namespace velmora::test {
namespace {

// The layout at the designed size: bars of 41 pixels top and bottom, 17 at
// the left; the centre panel's children one pixel inside its frame.
constexpr int kTopBar = 41;
constexpr int kClientHeight = 391;
// Adds up to x = 246, y = 43, so LineGridPoint is (346, 193) in the dialog's client area.
constexpr POINT kLineGridOrigin{17 + 1 + 216 + 1 + 11, kTopBar + 1 + 1};
constexpr POINT kHeadGridOrigin{17 + 1 + 1, kTopBar + 1 + 1};

}  // namespace

HWND Dialog() {
    return ThreadWindow(L"VelmoraForm");
}
HWND MessageBoxWindow() {
    return ThreadWindow(L"#32770");
}
HWND ConfirmBoxWindow() {
    return ThreadWindow(L"VelmoraConfirmBox");
}

std::string AnsiText(HWND window) {
    return os::WideToAnsi(Text(window));
}

std::string MessageBoxAnsiText(HWND box) {
    // The system's message box keeps its text in the static control 0xFFFF.
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? AnsiText(text) : std::string();
}

POINT ExitButtonPoint() {
    return {592 + 75 / 2, 8 + 25 / 2};
}

POINT NavigatorButtonPoint(int index) {
    // Buttons are 38 pixels apart: index 0 gives (299, 370), index 9 gives (641, 370).
    return {280 + 38 * index + 38 / 2, kClientHeight - kTopBar + 8 + 25 / 2};
}

POINT LineGridAt(int x, int y) {
    return {kLineGridOrigin.x + x, kLineGridOrigin.y + y};
}
POINT HeadGridAt(int x, int y) {
    return {kHeadGridOrigin.x + x, kHeadGridOrigin.y + y};
}
POINT LineGridPoint() {
    return LineGridAt(100, 150);
}
POINT HeadGridPoint() {
    return HeadGridAt(60, 30);
}

HWND ChildAt(HWND dialog, POINT client) {
    HWND at = dialog;
    for (;;) {
        // Returns `at` itself when no child lies under the point, and null when the point is
        // outside `at`; either ends the descent.
        HWND child = ChildWindowFromPointEx(at, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == at) return at;
        // The next search reads `client` relative to the child, so it is converted before `at`
        // moves down.
        MapWindowPoints(at, child, &client, 1);
        at = child;
    }
}

POINT FramePoint(HWND dialog, int hit) {
    RECT window{};
    GetWindowRect(dialog, &window);
    RECT client{};
    GetClientRect(dialog, &client);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // The caption buttons sit in the frame above the client area.
    for (int y = window.top; y < origin.y; y += 2)
        for (int x = window.right - 1; x >= window.left; x -= 2)
            if (SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit) {
                // Step to the middle of the run of points that answer `hit`.
                int right = x;
                // The scan came from the right and from the top, so only the left and lower ends
                // of the run are still unknown. With hits from x = 81 to 100, the middle is 90.
                while (x > window.left &&
                       SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x - 1, y)) == hit)
                    --x;
                int bottom = y;
                while (bottom + 1 < origin.y &&
                       SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, bottom + 1)) == hit)
                    ++bottom;
                return {(x + right) / 2, (y + bottom) / 2};
            }
    return {-1, -1};
}

bool FocusInLineGrid(HWND dialog) {
    HWND grid = ChildAt(dialog, LineGridPoint());
    HWND focus = GetFocus();
    return focus && ClassOf(grid) == L"VelmoraDBGrid" && (focus == grid || IsChild(grid, focus));
}

void CloseDialogWindows() {
    // Posting returns at once, so the windows are still open when this function ends; they close
    // as the thread's message loop handles WM_CLOSE. Boxes and menus are asked before the dialog
    // beneath them.
    for (const wchar_t* name : {L"#32770", L"VelmoraConfirmBox", L"VelmoraSkinPopupMenu"})
        if (HWND box = ThreadWindow(name)) PostMessageW(box, WM_CLOSE, 0, 0);
    if (HWND dialog = Dialog()) PostMessageW(dialog, WM_CLOSE, 0, 0);
}

void MouseMove(POINT screen) {
    SendMouse(screen, 0);
}
void MouseDown(POINT screen) {
    SendMouse(screen, MOUSEEVENTF_LEFTDOWN);
}
void MouseUp(POINT screen) {
    SendMouse(screen, MOUSEEVENTF_LEFTUP);
}

void ClickScreen(POINT screen) {
    MouseMove(screen);
    MouseDown(screen);
    MouseUp(screen);
}

void RightClickScreen(POINT screen) {
    MouseMove(screen);
    SendMouse(screen, MOUSEEVENTF_RIGHTDOWN);
    SendMouse(screen, MOUSEEVENTF_RIGHTUP);
}

POINT ClientToScreenPoint(HWND window, POINT client) {
    // Converts the by-value copy; the caller's point keeps its client coordinates.
    ClientToScreen(window, &client);
    return client;
}

void ClickClient(HWND window, POINT client) {
    ClickScreen(ClientToScreenPoint(window, client));
}

POINT CentreOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace velmora::test
