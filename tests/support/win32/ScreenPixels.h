// Pixels as the screen (or a memory bitmap) holds them, for tests that
// compare what windows show.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/framework/Gdi.h"

namespace velmora::test {

// The pixels of `rect` of a device context, 32 bits each, top row first.
inline std::vector<uint32_t> DcPixels(HDC source, const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ui::Bitmap dib(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ui::MemoryDC memory(source);
    {
        ui::SelectGuard select(memory.Get(), dib.Get());
        BitBlt(memory.Get(), 0, 0, width, height, source, rect.left, rect.top, SRCCOPY);
        GdiFlush();
    }
    const auto* first = static_cast<const uint32_t*>(bits);
    return {first, first + width * height};
}

// A window's client pixels as they are on the screen, with `leave_out`'s
// rectangle blanked when it shows (the cell editor: its caret blinks).
inline std::vector<uint32_t> ScreenPixels(HWND window, HWND leave_out = nullptr) {
    RECT client{};
    GetClientRect(window, &client);
    ui::WindowDC screen(window);
    std::vector<uint32_t> pixels = DcPixels(screen.Get(), client);
    if (leave_out && IsWindowVisible(leave_out)) {
        RECT blank{};
        GetWindowRect(leave_out, &blank);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&blank), 2);
        IntersectRect(&blank, &blank, &client);
        for (int y = blank.top; y < blank.bottom; ++y)
            for (int x = blank.left; x < blank.right; ++x) pixels[size_t(y * client.right + x)] = 0;
    }
    return pixels;
}

}  // namespace velmora::test
