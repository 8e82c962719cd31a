// Scaling by the display's pixel density. A form's definition gives every
// size and position at 96 pixels per inch; a window is drawn at its own DPI,
// and Scale turns a designed length into that DPI's pixels. Every control,
// font and skin piece scales through this one rule, so they stay in step.
// Portable: no window is touched here.
#pragma once

#include <climits>

#include "ui/core/Align.h"

namespace ui {

inline constexpr int kDesignDpi = 96;

class Scale {
public:
    constexpr Scale() = default;
    // A DPI the system cannot have (zero or less) is taken as the design's.
    constexpr explicit Scale(int dpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}

    constexpr int Dpi() const { return dpi_; }
    constexpr bool Designed() const { return dpi_ == kDesignDpi; }

    // A designed length in pixels, rounded half away from zero as the
    // system's MulDiv rounds, so negative font heights scale like positive
    // ones.
    constexpr int operator()(int designed) const { return MulDiv(designed, dpi_, kDesignDpi); }
    // Pixels back to the designed length they stand for.
    constexpr int ToDesigned(int pixels) const { return MulDiv(pixels, kDesignDpi, dpi_); }
    // Pixels measured at `from` (a width the user dragged) at this DPI.
    constexpr int Rescale(int pixels, const Scale& from) const {
        return MulDiv(pixels, dpi_, from.dpi_);
    }
    // A line's thickness: whole multiples of the designed one only, so that
    // thin lines stay even and nested one-pixel frames do not add up to
    // more than their share of the layout at 150 %.
    constexpr int Stroke(int designed) const {
        const long long whole = (long long)designed * dpi_ / kDesignDpi;
        return whole > designed ? Saturated(whole) : designed;
    }

    // Each field scaled on its own: a control's place and size.
    constexpr Bounds operator()(const Bounds& b) const {
        return {(*this)(b.left), (*this)(b.top), (*this)(b.width), (*this)(b.height)};
    }
    constexpr Bounds ToDesigned(const Bounds& b) const {
        return {ToDesigned(b.left), ToDesigned(b.top), ToDesigned(b.width), ToDesigned(b.height)};
    }

    constexpr bool operator==(const Scale&) const = default;

private:
    // In 64 bits, where any two ints multiply exactly (a length may come
    // from a skin file, so it may be any int); a result beyond an int is
    // held at the nearest one.
    static constexpr int MulDiv(int value, int numerator, int denominator) {
        const long long magnitude = value < 0 ? -(long long)value : value;
        const long long rounded = (magnitude * numerator + denominator / 2) / denominator;
        return Saturated(value < 0 ? -rounded : rounded);
    }
    static constexpr int Saturated(long long value) {
        return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
    }

    int dpi_ = kDesignDpi;
};

}  // namespace ui
