// A stand-in for the host business application: a window whose button runs
// Velmora's dialog and then shows the code GetCurID returns.
//
//   VelmoraHost.exe [--open] [--close-after SECONDS] [--dpi-aware]
// --open runs the dialog at once. --dpi-aware makes the host system-DPI
// aware, as business hosts built for modern displays are (the dialog is
// then drawn at the screen's DPI instead of being stretched by the system).
// --close-after (for unattended demo runs that take a screenshot) closes the
// dialog after that many seconds as its close box would, prints what ShowDlg
// and GetCurID returned to standard output (the code as the ANSI bytes it
// is) and ends the program.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/VelmoraModule.h"

namespace {

constexpr int kOpenButton = 1;
constexpr UINT_PTR kCloseTimer = 1;

struct HostWindow {
    std::unique_ptr<host::VelmoraModule> module;
    HWND window = nullptr;
    HWND status = nullptr;
    bool unattended = false;

    std::wstring Ansi(const std::string& text) const {
        int n =
            MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(n, L'\0');
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
        return wide;
    }

    void RunDialog() {
        host::ShowDlgOutcome outcome = module->ShowDlg();
        if (unattended) {
            if (outcome.failed)
                std::printf("ShowDlg failed: %s\n", outcome.message.c_str());
            else
                std::printf("ShowDlg returned %d; GetCurID = \"%s\"\n", outcome.value,
                            module->CurID().c_str());
            std::fflush(stdout);
            DestroyWindow(window);
            return;
        }
        if (outcome.failed) {
            SetWindowTextW(status, L"ShowDlg failed.");
            MessageBoxW(window, Ansi(outcome.message).c_str(), L"Velmora", MB_ICONERROR | MB_OK);
            return;
        }
        std::wstring text = L"ShowDlg returned " + std::to_wstring(outcome.value) +
                            L"; GetCurID = \"" + Ansi(module->CurID()) + L"\"";
        SetWindowTextW(status, text.c_str());
    }
};

// An enumeration callback is __stdcall on i686, which a lambda cannot be.
BOOL CALLBACK CloseOtherWindow(HWND other, LPARAM self) {
    if (other != reinterpret_cast<HWND>(self) && IsWindowVisible(other))
        PostMessageW(other, WM_CLOSE, 0, 0);
    return TRUE;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(
                                  reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
            break;
        case WM_COMMAND:
            if (LOWORD(wparam) == kOpenButton) host->RunDialog();
            return 0;
        case WM_TIMER:
            // The modal dialog is the thread's other visible top-level window.
            if (wparam == kCloseTimer) {
                KillTimer(window, kCloseTimer);
                EnumThreadWindows(GetCurrentThreadId(), CloseOtherWindow,
                                  reinterpret_cast<LPARAM>(window));
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    bool open_at_once = false;
    int close_after = 0;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg == L"--open") open_at_once = true;
        if (arg == L"--close-after" && i + 1 < argc) close_after = _wtoi(argv[++i]);
        if (arg == L"--dpi-aware") SetProcessDPIAware();
    }
    LocalFree(argv);

    HostWindow host;
    try {
        host.module =
            std::make_unique<host::VelmoraModule>(host::ExecutableFolder() + L"Velmora.dll");
    } catch (const std::exception& e) {
        MessageBoxA(nullptr, e.what(), "Velmora host", MB_ICONERROR | MB_OK);
        return 1;
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"VelmoraDemoHost";
    RegisterClassW(&wc);
    host.window =
        CreateWindowW(wc.lpszClassName, L"Velmora \x793a\x7bc4\x4e3b\x7a0b\x5f0f",
                      WS_OVERLAPPEDWINDOW, 40, 40, 460, 160, nullptr, nullptr, instance, &host);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HWND button =
        CreateWindowW(L"BUTTON", L"ShowDlg", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 16, 16, 140, 28,
                      host.window, reinterpret_cast<HMENU>(kOpenButton), instance, nullptr);
    host.status = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 16, 60, 420, 40, host.window,
                                nullptr, instance, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(host.status, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    ShowWindow(host.window, show);
    UpdateWindow(host.window);
    host.unattended = close_after > 0;
    if (host.unattended) SetTimer(host.window, kCloseTimer, close_after * 1000, nullptr);
    if (open_at_once) PostMessageW(host.window, WM_COMMAND, kOpenButton, 0);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(host.window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
