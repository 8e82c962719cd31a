// Scaling by the DPI: the rounding every control shares, and the dialog's
// panel layout at each DPI a screen commonly has.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "ui/core/Align.h"
#include "ui/core/Dpi.h"

namespace {

// One row: a length designed at 96 DPI, the DPI to show it at, and the pixels expected.
struct Rounding {
    int designed;
    int dpi;
    int pixels;
};

TEST(Scale, RoundsHalfAwayFromZeroAsMulDivDoes) {
    const Rounding cases[] = {
        {41, 96, 41},    {41, 120, 51},  {41, 144, 62},   {41, 192, 82},
        {1, 144, 2},     {-11, 96, -11}, {-11, 120, -14}, {-11, 144, -17},
        {-11, 192, -22}, {0, 144, 0},    {391, 120, 489},
    };
    for (const Rounding& c : cases) {
        SCOPED_TRACE(std::to_string(c.designed) + " at " + std::to_string(c.dpi));
        EXPECT_EQ(ui::Scale(c.dpi)(c.designed), c.pixels);
    }
    EXPECT_EQ(ui::Scale(0).Dpi(), 96) << "a DPI the system cannot have";
}

// A stroke rounds down where a length rounds to the nearest: 1 at 144 is 1.5, which stays 1 as a
// stroke but makes 2 as a length. Rescale goes from one DPI to another, 50 * 144 / 120 = 60, and
// ToDesigned goes back to 96, 62 * 96 / 144 = 41.3, so 41.
TEST(Scale, KeepsStrokesWholeAndRescalesMeasuredPixels) {
    EXPECT_EQ(ui::Scale(120).Stroke(1), 1);
    EXPECT_EQ(ui::Scale(144).Stroke(1), 1);
    EXPECT_EQ(ui::Scale(192).Stroke(1), 2);
    EXPECT_EQ(ui::Scale(144).Rescale(50, ui::Scale(120)), 60);
    EXPECT_EQ(ui::Scale(144).ToDesigned(ui::Bounds{0, 62, 1032, 62}), (ui::Bounds{0, 41, 688, 41}));
}

// Lengths come from skin files too: the extremes an int holds scale without
// overflow, and what the result cannot hold stays at the nearest int.
TEST(Scale, HoldsTheExtremesOfAnInt) {
    struct Extreme {
        const char* name;
        int got;
        int want;
    };
    // Against 96, 192 doubles a length and 48 halves it; ToDesigned does the reverse.
    const ui::Scale s96(96), s192(192), s48(48), huge(INT_MAX);
    // INT_MAX is odd, so half of it ends in .5 and rounds up to INT_MAX / 2 + 1, while half of
    // INT_MIN is exact.
    const Extreme cases[] = {
        {"INT_MIN at 96", s96(INT_MIN), INT_MIN},
        {"INT_MAX at 96", s96(INT_MAX), INT_MAX},
        {"INT_MIN at 192", s192(INT_MIN), INT_MIN},
        {"INT_MAX at 192", s192(INT_MAX), INT_MAX},
        {"INT_MIN + 1 at 192", s192(INT_MIN + 1), INT_MIN},
        {"INT_MIN at 48", s48(INT_MIN), INT_MIN / 2},
        {"INT_MAX at 48", s48(INT_MAX), INT_MAX / 2 + 1},
        {"INT_MIN at the largest DPI", huge(INT_MIN), INT_MIN},
        {"INT_MIN to designed at 192", s192.ToDesigned(INT_MIN), INT_MIN / 2},
        {"INT_MIN to designed at 48", s48.ToDesigned(INT_MIN), INT_MIN},
        {"INT_MAX rescaled from 48 to 192", s192.Rescale(INT_MAX, s48), INT_MAX},
        {"INT_MIN rescaled from 96 to the largest", huge.Rescale(INT_MIN, s96), INT_MIN},
        {"stroke INT_MAX at 192", s192.Stroke(INT_MAX), INT_MAX},
        {"stroke INT_MIN at 192", s192.Stroke(INT_MIN), INT_MIN},
        {"stroke INT_MAX at the largest DPI", huge.Stroke(INT_MAX), INT_MAX},
        {"stroke 1 at the largest DPI", huge.Stroke(1), INT_MAX / 96},
    };
    for (const Extreme& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}

// The dialog's five window panels, as its definition gives them.
std::vector<ui::AlignItem> WindowPanels(const ui::Scale& s) {
    // The zero sizes are filled in by AlignItems; only the sizes across an edge are scaled here.
    return {
        {ui::alTop, s(ui::Bounds{0, 0, 0, 41})},
        {ui::alBottom, s(ui::Bounds{0, 0, 0, 41})},
        {ui::alLeft, s(ui::Bounds{0, 0, 17, 0})},
        {ui::alRight, s(ui::Bounds{0, 0, 16, 0})},
        {ui::alClient, {}},
    };
}

TEST(Scale, LaysTheDialogsPanelsOutWithinAPixelAtEachDpi) {
    // Compared by index, so the order must match WindowPanels: top, bottom, left, right, centre.
    const ui::Bounds designed[] = {
        {0, 0, 688, 41},    {0, 350, 688, 41},  {0, 41, 17, 309},
        {672, 41, 16, 309}, {17, 41, 655, 309},
    };
    for (int dpi : {96, 120, 144, 168, 192, 240}) {
        SCOPED_TRACE(dpi);
        const ui::Scale s(dpi);
        std::vector<ui::AlignItem> items = WindowPanels(s);
        ui::AlignItems({0, 0, s(688), s(391)}, items);
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            const ui::Bounds& got = items[i].bounds;
            const ui::Bounds& want = designed[i];
            const double k = dpi / 96.0;
            // Each size is rounded by itself, so the centre collects the errors. At 120 its height
            // is 489 - 51 - 51 = 387 against an exact 386.25.
            EXPECT_LE(std::abs(got.left - want.left * k), 1.0);
            EXPECT_LE(std::abs(got.top - want.top * k), 1.0);
            EXPECT_LE(std::abs(got.width - want.width * k), 1.0);
            EXPECT_LE(std::abs(got.height - want.height * k), 1.0);
        }
    }
}

}  // namespace
