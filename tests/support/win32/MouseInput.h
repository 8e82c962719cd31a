// The mouse as a user moves it, through SendInput, for the window tests.
#pragma once

#include <windows.h>

namespace velmora::test {

// The normalised absolute coordinate (0 to 65535) of pixel `pixel` on a
// screen `extent` pixels across. The system maps a coordinate c back to the
// pixel c * extent / 65536, rounded down: the middle of the pixel's range of
// coordinates lands on it whichever way the map rounds.
constexpr LONG AbsoluteCoordinate(int pixel, int extent) {
    return LONG((2LL * pixel + 1) * 65536 / (2LL * extent));
}

// One mouse event at `screen` (screen coordinates): the pointer moves there,
// then `buttons` (MOUSEEVENTF_LEFTDOWN, ...; 0: a move only) happen.
inline void SendMouse(POINT screen, DWORD buttons = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = AbsoluteCoordinate(screen.x, GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = AbsoluteCoordinate(screen.y, GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = buttons | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

// The same at a point of `hwnd`'s client area.
inline void SendMouse(HWND hwnd, POINT client, DWORD buttons = 0) {
    ClientToScreen(hwnd, &client);
    SendMouse(client, buttons);
}

}  // namespace velmora::test
