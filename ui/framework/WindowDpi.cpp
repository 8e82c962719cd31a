#include "ui/framework/WindowDpi.h"

namespace ui {

int WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
        auto get_dpi = reinterpret_cast<GetDpiForWindowFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
        if (get_dpi && hwnd)
            if (UINT dpi = get_dpi(hwnd)) return int(dpi);
    }
    WindowDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

Font MessageFont(const Scale& scale) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
    LOGFONTW& font = metrics.lfMessageFont;
    font.lfHeight = scale.Rescale(font.lfHeight, WindowScale(nullptr));
    return Font(CreateFontIndirectW(&font));
}

}  // namespace ui
