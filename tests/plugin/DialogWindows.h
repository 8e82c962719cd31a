// Finding the dialog's windows from the host's side (only the Win32 surface:
// window classes and texts, tests/support/win32/ThreadWindows.h, and the
// positions the layout fixes) and real input into them: keys
// (tests/support/win32/KeyInput.h), mouse clicks through SendInput.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/win32/KeyInput.h"
#include "tests/support/win32/ThreadWindows.h"
#include "tests/support/win32/WindowText.h"

namespace velmora::test {

// The maintenance dialog, the error display (a system message box) and the
// delete confirmation, while they are shown.
HWND Dialog();
HWND MessageBoxWindow();
HWND ConfirmBoxWindow();

// A window's text in the ANSI code page (the bytes the module works in).
std::string AnsiText(HWND window);
// The text of a system message box (its static text, without the caption).
std::string MessageBoxAnsiText(HWND box);

// Where the layout puts things, in the dialog's client coordinates (the
// designed 688 x 391 client area): the exit button's centre, the centre of
// navigator button `index` (0 First ... 9 Refresh), a point inside the line
// grid and inside the head grid.
POINT ExitButtonPoint();
POINT NavigatorButtonPoint(int index);
POINT LineGridPoint();
POINT HeadGridPoint();
// A point of the line grid's or the head grid's client area.
POINT LineGridAt(int x, int y);
POINT HeadGridAt(int x, int y);
// The deepest visible child of `dialog` at a client point.
HWND ChildAt(HWND dialog, POINT client);
// A point of the dialog's frame whose hit test gives `hit` (HTCLOSE,
// HTSYSMENU...), in screen coordinates; {-1, -1} when there is none.
POINT FramePoint(HWND dialog, int hit);

// Whether the keyboard focus is in the line grid (the grid or its editor).
bool FocusInLineGrid(HWND dialog);

// Asks whatever of the dialog this thread shows (boxes, menus, the dialog)
// to close.
void CloseDialogWindows();

void MouseMove(POINT screen);
void MouseDown(POINT screen);
void MouseUp(POINT screen);
void ClickScreen(POINT screen);
void RightClickScreen(POINT screen);
void ClickClient(HWND window, POINT client);
POINT ClientToScreenPoint(HWND window, POINT client);
POINT CentreOf(HWND window);  // screen coordinates

}  // namespace velmora::test
