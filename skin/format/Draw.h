// Pixel drawing on 32-bit BGRA surfaces, shared by the skin builder (which
// paints the pictures from their description) and the skinned windows (which
// compose pieces into an off-screen bitmap before one blit to the screen).
#pragma once

#include <cstdint>

#include "skin/format/Skin.h"

namespace skin {

// A surface we draw on; it does not own its pixels.
struct Surface {
    uint8_t* bgra = nullptr;  // top row first, width * 4 bytes a row
    int width = 0;
    int height = 0;

    static Surface Of(Picture& picture) {
        return {picture.bgra.data(), picture.width, picture.height};
    }
};

// A picture of the size, every pixel transparent.
Picture MakePicture(std::string name, int width, int height);

// All of these clip to the surface; they draw opaque pixels.
void Fill(Surface target, Rect area, Colour colour);
void VerticalGradient(Surface target, Rect area, Colour top, Colour bottom);
void HorizontalGradient(Surface target, Rect area, Colour left, Colour right);
void Outline(Surface target, Rect area, Colour colour);
void Plot(Surface target, int x, int y, Colour colour);

// How a piece is cut and scaled.
struct NineSlice {
    Margins margins;       // the 9-slice margins in the source
    Margins dest_margins;  // their sizes in the target (the source's, scaled)
    // Blend stretched pixels from their neighbours where those are alike (a
    // gradient stays smooth), and take the nearest where they differ
    // sharply (a line or a glyph's edge stays crisp). Off: the nearest
    // pixel everywhere.
    bool smooth = false;

    // At the design's size: the corners as they are, the nearest pixel
    // everywhere.
    static NineSlice Unscaled(Margins margins) { return {margins, margins, false}; }
};

// Draws `source` of `picture` into `dest`: the corners scaled to their
// target margins, the edges stretched along their length (and scaled
// across it) and the middle both ways. Transparent source pixels (alpha
// below 128) leave the target as it was. When `dest` is smaller than the
// margins, the margins shrink. The target's pixels in `hole` (what the
// caller covers with something else) are left as they are too.
void DrawNineSlice(Surface target, Rect dest, const Picture& picture, Rect source,
                   const NineSlice& slice, Rect hole = {});

}  // namespace skin
