// An off-screen 32-bit DIB section of a given size. Skin pieces are composed
// into its pixels directly (skin/format/Draw.h), text goes through its DC,
// and one blit puts the result on the screen.
#pragma once

#include <windows.h>

#include "skin/format/Draw.h"
#include "ui/Gdi.h"

namespace skin {

class SkinCanvas {
public:
    SkinCanvas(HDC compatible_with, int width, int height);
    ~SkinCanvas();
    SkinCanvas(const SkinCanvas&) = delete;
    SkinCanvas& operator=(const SkinCanvas&) = delete;

    HDC Dc() const { return dc_.Get(); }
    int Width() const { return surface_.width; }
    int Height() const { return surface_.height; }

    // The pixels, after GDI has finished drawing on them.
    Surface Pixels() {
        GdiFlush();
        return surface_;
    }

    // Copies the canvas to (x, y) of `target`.
    void CopyTo(HDC target, int x, int y) const;

private:
    ui::MemoryDC dc_;
    ui::Bitmap bitmap_;
    Surface surface_;
    HGDIOBJ previous_ = nullptr;  // put back before the bitmap is deleted
};

}  // namespace skin
