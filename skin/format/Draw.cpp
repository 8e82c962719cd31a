#include "skin/format/Draw.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace skin {
namespace {

void Put(Surface t, int x, int y, uint8_t b, uint8_t g, uint8_t r) {
    uint8_t* p = t.bgra + (size_t(y) * size_t(t.width) + size_t(x)) * 4;
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = 255;
}

uint8_t Mix(uint8_t from, uint8_t to, int step, int steps) {
    return steps <= 1 ? from : uint8_t(from + (int(to) - int(from)) * step / (steps - 1));
}

const uint8_t* PixelAt(const Picture& pic, int x, int y) {
    return pic.bgra.data() + (size_t(y) * size_t(pic.width) + size_t(x)) * 4;
}

// Neighbours whose channels differ by more than this are a line's edge, not
// a gradient's step.
constexpr int kAlike = 24;

constexpr int kChannels = 4;  // blue, green, red, alpha

// Where the centre of target pixel `i` of `dst_length` falls in a source of
// `src_length` pixels, in 1/256 pixel, kept inside the source.
int SourceAt(int i, int dst_length, int src_length) {
    long long at = (2LL * i + 1) * src_length * 256 / (2LL * dst_length) - 128;
    return int(std::clamp<long long>(at, 0, (src_length - 1) * 256LL));
}

// The source pixel for target (x, y) of a slice: blended from the four
// around it when they are alike, else the nearest. `u` and `v` are slice
// coordinates in 1/256 pixel.
void Sample(const Picture& pic, Rect src, int u, int v, uint8_t out[kChannels]) {
    const int x0 = u >> 8, y0 = v >> 8, fx = u & 255, fy = v & 255;
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const uint8_t* p[4] = {
        PixelAt(pic, src.x + x0, src.y + y0), PixelAt(pic, src.x + x1, src.y + y0),
        PixelAt(pic, src.x + x0, src.y + y1), PixelAt(pic, src.x + x1, src.y + y1)};
    bool alike = true;
    for (int c = 0; c < kChannels && alike; ++c) {
        const auto [low, high] = std::minmax({p[0][c], p[1][c], p[2][c], p[3][c]});
        alike = high - low <= kAlike;
    }
    if (!alike) {
        const uint8_t* nearest = p[(fx >= 128 ? 1 : 0) + (fy >= 128 ? 2 : 0)];
        std::copy(nearest, nearest + kChannels, out);
        return;
    }
    for (int c = 0; c < kChannels; ++c) {
        const int top = p[0][c] * (256 - fx) + p[1][c] * fx;
        const int bottom = p[2][c] * (256 - fx) + p[3][c] * fx;
        out[c] = uint8_t((top * (256 - fy) + bottom * fy + (1 << 15)) >> 16);
    }
}

// Copies `src` of the picture into `dst` of the target, stretched by the
// nearest pixel or, `smooth`, by Sample; the target's pixels in `hole` stay.
void Stretch(Surface t, Rect dst, const Picture& pic, Rect src, bool smooth, Rect hole) {
    if (dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) return;
    const int left = std::max(0, dst.x), right = std::min(t.width, dst.x + dst.width);
    if (left >= right) return;
    // Where each target column takes its source from (the nearest pixel's
    // column, or Sample's coordinate): the same for every row.
    std::vector<int> columns(size_t(right - left));
    for (int x = left; x < right; ++x)
        columns[size_t(x - left)] = smooth ? SourceAt(x - dst.x, dst.width, src.width)
                                           : src.x + (x - dst.x) * src.width / dst.width;
    for (int y = std::max(0, dst.y); y < std::min(t.height, dst.y + dst.height); ++y) {
        const int v = smooth ? SourceAt(y - dst.y, dst.height, src.height)
                             : src.y + (y - dst.y) * src.height / dst.height;
        const uint8_t* nearest_row = smooth ? nullptr : PixelAt(pic, 0, v);
        uint8_t* row = t.bgra + (size_t(y) * size_t(t.width) + size_t(left)) * 4;
        // Columns [from, to) of the row, counted from `left`.
        auto draw = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const int u = columns[size_t(i)];
                uint8_t sampled[kChannels];
                const uint8_t* s = sampled;
                if (smooth)
                    Sample(pic, src, u, v, sampled);
                else
                    s = nearest_row + size_t(u) * 4;
                if (s[3] < 128) continue;
                uint8_t* out = row + size_t(i) * 4;
                out[0] = s[0];
                out[1] = s[1];
                out[2] = s[2];
                out[3] = 255;
            }
        };
        const int count = right - left;
        const bool holed = y >= hole.y && y < hole.y + hole.height;
        const int hole_from = holed ? std::clamp(hole.x, left, right) - left : count;
        const int hole_to = holed ? std::clamp(hole.x + hole.width, left, right) - left : count;
        draw(0, hole_from);
        draw(hole_to, count);
    }
}

// Splits a length into start, middle and end parts; when the length is too
// short for both margins, each margin gets its share of it.
void Split(int length, int lead, int trail, int out[3]) {
    if (lead + trail > length) {
        int total = std::max(1, lead + trail);
        lead = length * lead / total;
        trail = length - lead;
    }
    out[0] = lead;
    out[1] = length - lead - trail;
    out[2] = trail;
}

}  // namespace

Picture MakePicture(std::string name, int width, int height) {
    Picture p;
    p.name = std::move(name);
    p.width = width;
    p.height = height;
    p.bgra.assign(size_t(width) * size_t(height) * 4, 0);
    return p;
}

void Plot(Surface t, int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < t.width && y < t.height) Put(t, x, y, c.b, c.g, c.r);
}

void Fill(Surface t, Rect a, Colour c) {
    VerticalGradient(t, a, c, c);
}

void VerticalGradient(Surface t, Rect a, Colour top, Colour bottom) {
    for (int y = 0; y < a.height; ++y) {
        Colour c{Mix(top.r, bottom.r, y, a.height), Mix(top.g, bottom.g, y, a.height),
                 Mix(top.b, bottom.b, y, a.height)};
        for (int x = 0; x < a.width; ++x) Plot(t, a.x + x, a.y + y, c);
    }
}

void HorizontalGradient(Surface t, Rect a, Colour left, Colour right) {
    for (int x = 0; x < a.width; ++x) {
        Colour c{Mix(left.r, right.r, x, a.width), Mix(left.g, right.g, x, a.width),
                 Mix(left.b, right.b, x, a.width)};
        for (int y = 0; y < a.height; ++y) Plot(t, a.x + x, a.y + y, c);
    }
}

void Outline(Surface t, Rect a, Colour c) {
    if (a.width <= 0 || a.height <= 0) return;
    for (int x = 0; x < a.width; ++x) {
        Plot(t, a.x + x, a.y, c);
        Plot(t, a.x + x, a.y + a.height - 1, c);
    }
    for (int y = 0; y < a.height; ++y) {
        Plot(t, a.x, a.y + y, c);
        Plot(t, a.x + a.width - 1, a.y + y, c);
    }
}

void DrawNineSlice(Surface t, Rect dest, const Picture& pic, Rect src, const NineSlice& slice,
                   Rect hole) {
    const Margins& m = slice.margins;
    const Margins& d = slice.dest_margins;
    int dx[3], dy[3], sx[3], sy[3];
    Split(dest.width, d.left, d.right, dx);
    Split(dest.height, d.top, d.bottom, dy);
    Split(src.width, m.left, m.right, sx);
    Split(src.height, m.top, m.bottom, sy);
    int y = dest.y, v = src.y;
    for (size_t row = 0; row < std::size(dy); ++row) {
        int x = dest.x, u = src.x;
        for (size_t col = 0; col < std::size(dx); ++col) {
            Stretch(t, {x, y, dx[col], dy[row]}, pic, {u, v, sx[col], sy[row]}, slice.smooth, hole);
            x += dx[col];
            u += sx[col];
        }
        y += dy[row];
        v += sy[row];
    }
}

}  // namespace skin
