#include "ui/core/Align.h"

#include <algorithm>

namespace ui {
namespace {

// The part of the client not yet taken by aligned items.
struct Free {
    int left, top, right, bottom;
    int Width() const { return std::max(0, right - left); }
    int Height() const { return std::max(0, bottom - top); }
};

void Place(Free& free, AlignItem& item) {
    Bounds& b = item.bounds;
    switch (item.align) {
        case alTop:
            b = {free.left, free.top, free.Width(), b.height};
            free.top += b.height;
            break;
        case alBottom:
            b = {free.left, free.bottom - b.height, free.Width(), b.height};
            free.bottom -= b.height;
            break;
        case alLeft:
            b = {free.left, free.top, b.width, free.Height()};
            free.left += b.width;
            break;
        case alRight:
            b = {free.right - b.width, free.top, b.width, free.Height()};
            free.right -= b.width;
            break;
        case alClient:
            b = {free.left, free.top, free.Width(), free.Height()};
            break;
        case alNone:
            break;
    }
}

}  // namespace

void AlignItems(const Bounds& client, std::span<AlignItem> items) {
    Free free{client.left, client.top, client.left + std::max(0, client.width),
              client.top + std::max(0, client.height)};
    for (TAlign group : {alTop, alBottom, alLeft, alRight, alClient})
        for (AlignItem& item : items)
            if (item.align == group) Place(free, item);
}

}  // namespace ui
