// An off-screen 32-bit DIB section of a given size. Skin pieces are composed
// into its pixels directly (skin/format/Draw.h), text goes through its DC,
// and one blit puts the result on the screen.
#pragma once

#include <windows.h>

#include "skin/format/Draw.h"
#include "ui/framework/Gdi.h"

namespace skin {

class SkinCanvas {
public:
    SkinCanvas(HDC compatible_with, int width, int height);

    HDC Dc() const { return canvas_.Get(); }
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
    Surface surface_;
    ui::BitmapDC canvas_;  // draws into surface_'s pixels
};

}  // namespace skin
