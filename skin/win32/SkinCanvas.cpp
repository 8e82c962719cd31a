/*
 * Allocates the pixel memory a canvas shares between GDI, which draws through canvas_, and code
 * that writes pixels through surface_.
 */
#include "skin/win32/SkinCanvas.h"

#include <algorithm>

#include "base/Exception.h"

namespace skin {
namespace {

// A top-down 32-bit DIB section of at least 1 x 1 pixels; `surface` (out)
// describes its pixels.
ui::Bitmap NewSurface(HDC compatible_with, int width, int height, Surface& surface) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = std::max(1, width);
    info.bmiHeader.biHeight = -std::max(1, height);  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ui::Bitmap bitmap(CreateDIBSection(compatible_with, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) throw Exception("Cannot create a drawing surface");
    // The raised size is recorded, so a 0 x 20 request reports 1 x 20 and CopyTo blits what
    // exists; the bitmap owns `bits`.
    surface = {static_cast<uint8_t*>(bits), std::max(1, width), std::max(1, height)};
    return bitmap;
}

}  // namespace

// surface_ is declared before canvas_, so it is already initialised when NewSurface fills it.
SkinCanvas::SkinCanvas(HDC compatible_with, int width, int height)
    : canvas_(compatible_with, NewSurface(compatible_with, width, height, surface_)) {}

void SkinCanvas::CopyTo(HDC target, int x, int y) const {
    BitBlt(target, x, y, surface_.width, surface_.height, canvas_.Get(), 0, 0, SRCCOPY);
}

}  // namespace skin
