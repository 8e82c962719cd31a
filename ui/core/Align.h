// The alignment layout of a container's children, as the VCL's Align
// property has it. Portable: no window is touched here.
#pragma once

#include <span>

namespace ui {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

struct AlignItem {
    TAlign align = alNone;
    Bounds bounds;  // in: the current bounds; out: where the child goes
};

// Places the aligned items inside `client`, each group in the items' order:
// first every alTop item (the full width, stacked from the top, keeping its
// height), then alBottom (from the bottom), then alLeft and alRight (the
// height left between them, keeping their widths), last alClient (what is
// left). alNone items keep their bounds. An aligned item keeps its own
// height (top, bottom) or width (left, right) even where the client is too
// small for it, so a window shrunk to nothing (minimised, rolled up) lays
// out as before when it grows again; the sizes taken from the client never
// go below zero.
void AlignItems(const Bounds& client, std::span<AlignItem> items);

}  // namespace ui
