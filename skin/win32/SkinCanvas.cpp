#include "skin/win32/SkinCanvas.h"

#include <algorithm>

#include "base/Exception.h"

namespace skin {

SkinCanvas::SkinCanvas(HDC compatible_with, int width, int height) : dc_(compatible_with) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = std::max(1, width);
    info.bmiHeader.biHeight = -std::max(1, height);  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits) throw Exception("Cannot create a drawing surface");
    surface_ = {static_cast<uint8_t*>(bits), std::max(1, width), std::max(1, height)};
    previous_ = SelectObject(dc_.Get(), bitmap_.Get());
}

SkinCanvas::~SkinCanvas() {
    if (previous_) SelectObject(dc_.Get(), previous_);
}

void SkinCanvas::CopyTo(HDC target, int x, int y) const {
    BitBlt(target, x, y, surface_.width, surface_.height, dc_.Get(), 0, 0, SRCCOPY);
}

}  // namespace skin
