// Keys injected with keybd_event reach the window that has the focus on the
// test display, with no window manager: the dialog tests drive the dialog so.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT_PTR kTypeTimer = 1;
constexpr UINT_PTR kWatchdogTimer = 2;
constexpr UINT kWatchdogMs = 10000;

struct InputWindow {
  std::string typed;
  bool timedOut = false;
};

void tapKey(BYTE vk)
{
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

LRESULT CALLBACK inputProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  auto* state = reinterpret_cast<InputWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
  case WM_CREATE:
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    return 0;
  case WM_TIMER:
    KillTimer(hwnd, wp);
    if (wp == kTypeTimer) {
      tapKey('O');
      tapKey('K');
      tapKey(VK_RETURN);
    } else {
      state->timedOut = true;
      DestroyWindow(hwnd);
    }
    return 0;
  case WM_CHAR:
    if (wp == L'\r')
      DestroyWindow(hwnd);
    else
      state->typed += static_cast<char>(wp);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

TEST(WineBed, InjectedKeysReachTheFocusedWindow)
{
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = inputProc;
  wc.hInstance = instance;
  wc.lpszClassName = L"VelmoraWineBedInput";
  ASSERT_NE(RegisterClassW(&wc), 0);

  InputWindow state;
  const HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"input", WS_OVERLAPPEDWINDOW, 10, 10,
                                    200, 100, nullptr, nullptr, instance, &state);
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  SetTimer(hwnd, kTypeTimer, 100, nullptr);
  SetTimer(hwnd, kWatchdogTimer, kWatchdogMs, nullptr);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  UnregisterClassW(wc.lpszClassName, instance);

  EXPECT_FALSE(state.timedOut) << "no Enter reached the window";
  EXPECT_EQ(state.typed, "ok");
}
