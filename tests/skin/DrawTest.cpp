#include <gtest/gtest.h>

#include "skin/format/Draw.h"

namespace {

skin::Colour At(const skin::Picture& p, int x, int y) {
    const uint8_t* px = p.bgra.data() + (size_t(y) * size_t(p.width) + size_t(x)) * 4;
    return {px[2], px[1], px[0]};
}

// A 3 x 3 source: a different colour in each cell, the middle transparent.
skin::Picture Cells() {
    skin::Picture p = skin::MakePicture("cells", 3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || y != 1)
                skin::Plot(skin::Surface::Of(p), x, y, {uint8_t(x * 100), uint8_t(y * 100), 7});
    return p;
}

TEST(DrawNineSlice, KeepsCornersStretchesEdgesAndSkipsTransparentPixels) {
    skin::Picture target = skin::MakePicture("t", 12, 8);
    skin::Fill(skin::Surface::Of(target), {0, 0, 12, 8}, {1, 1, 1});
    skin::DrawNineSlice(skin::Surface::Of(target), {1, 1, 10, 6}, Cells(), {0, 0, 3, 3},
                        skin::NineSlice::Unscaled({1, 1, 1, 1}));
    EXPECT_EQ(At(target, 0, 0), (skin::Colour{1, 1, 1}));       // outside the destination
    EXPECT_EQ(At(target, 1, 1), (skin::Colour{0, 0, 7}));       // top left corner
    EXPECT_EQ(At(target, 10, 6), (skin::Colour{200, 200, 7}));  // bottom right corner
    for (int x = 2; x < 10; ++x) EXPECT_EQ(At(target, x, 1), (skin::Colour{100, 0, 7})) << x;
    for (int y = 2; y < 6; ++y) EXPECT_EQ(At(target, 1, y), (skin::Colour{0, 100, 7})) << y;
    EXPECT_EQ(At(target, 5, 4), (skin::Colour{1, 1, 1}));  // transparent middle
}

TEST(DrawNineSlice, ClipsToTheTargetAndShrinksMargins) {
    skin::Picture target = skin::MakePicture("t", 4, 4);
    // Far outside, partly outside, and smaller than its margins: no write
    // outside the target (AddressSanitizer watches).
    for (skin::Rect dest : {skin::Rect{-50, -50, 10, 10}, skin::Rect{2, 2, 40, 40},
                            skin::Rect{0, 0, 1, 1}, skin::Rect{0, 0, 0, 0}})
        skin::DrawNineSlice(skin::Surface::Of(target), dest, Cells(), {0, 0, 3, 3},
                            skin::NineSlice::Unscaled({1, 1, 1, 1}));
    EXPECT_EQ(At(target, 2, 2), (skin::Colour{0, 0, 7}));  // corner of the partly outside one
}

TEST(DrawNineSlice, LeavesTheTargetsPixelsInTheHoleAsTheyWere) {
    skin::Picture source = Cells();
    skin::Plot(skin::Surface::Of(source), 1, 1, {50, 60, 70});  // opaque all over
    const skin::Rect dest{1, 1, 10, 6};
    struct Case {
        const char* what;
        skin::NineSlice slice;
        skin::Rect hole;
    };
    const Case cases[] = {
        {"inside, unscaled", skin::NineSlice::Unscaled({1, 1, 1, 1}), {3, 2, 5, 3}},
        {"inside, scaled smoothly", {{1, 1, 1, 1}, {2, 2, 2, 2}, true}, {3, 2, 5, 3}},
        {"across the edge", skin::NineSlice::Unscaled({1, 1, 1, 1}), {-2, 4, 6, 9}},
        {"over everything", skin::NineSlice::Unscaled({1, 1, 1, 1}), {0, 0, 12, 8}},
        {"empty", skin::NineSlice::Unscaled({1, 1, 1, 1}), {4, 4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        skin::Picture whole = skin::MakePicture("whole", 12, 8), holed = whole;
        skin::Fill(skin::Surface::Of(whole), {0, 0, 12, 8}, {1, 1, 1});
        skin::Fill(skin::Surface::Of(holed), {0, 0, 12, 8}, {1, 1, 1});
        skin::DrawNineSlice(skin::Surface::Of(whole), dest, source, {0, 0, 3, 3}, c.slice);
        skin::DrawNineSlice(skin::Surface::Of(holed), dest, source, {0, 0, 3, 3}, c.slice, c.hole);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool in_hole = x >= c.hole.x && x < c.hole.x + c.hole.width &&
                                     y >= c.hole.y && y < c.hole.y + c.hole.height;
                const skin::Colour kept{1, 1, 1};
                EXPECT_EQ(At(holed, x, y), in_hole ? kept : At(whole, x, y)) << x << "," << y;
            }
    }
}

// A column 1 pixel wide: a gradient of 8 rows from 0 to 70, then a hard line
// of 250 at the bottom.
skin::Picture GradientWithLine() {
    skin::Picture p = skin::MakePicture("g", 1, 9);
    for (int y = 0; y < 8; ++y) skin::Plot(skin::Surface::Of(p), 0, y, {uint8_t(y * 10), 0, 0});
    skin::Plot(skin::Surface::Of(p), 0, 8, {250, 0, 0});
    return p;
}

TEST(DrawNineSlice, ScaledSmoothlyKeepsGradientsSmoothAndLinesCrisp) {
    // At 150 %: the gradient's middle 12 rows high, the one-pixel line as
    // the bottom margin of two.
    skin::Picture target = skin::MakePicture("t", 1, 14);
    skin::DrawNineSlice(skin::Surface::Of(target), {0, 0, 1, 14}, GradientWithLine(), {0, 0, 1, 9},
                        skin::NineSlice{{0, 0, 0, 1}, {0, 0, 0, 2}, true});
    for (int y = 1; y < 12; ++y) {
        SCOPED_TRACE(y);
        const int step = At(target, 0, y).r - At(target, 0, y - 1).r;
        EXPECT_GE(step, 0);
        EXPECT_LE(step, 10) << "no step larger than the source's own";
    }
    EXPECT_EQ(At(target, 0, 12).r, 250);
    EXPECT_EQ(At(target, 0, 13).r, 250);
}

TEST(DrawNineSlice, ScaledSmoothlyTakesTheNearestPixelAcrossSharpEdges) {
    // A glyph's mask: opaque ink beside transparent pixels, drawn at 150 %.
    skin::Picture mask = skin::MakePicture("m", 2, 1);
    skin::Plot(skin::Surface::Of(mask), 0, 0, {255, 255, 255});
    skin::Picture target = skin::MakePicture("t", 3, 1);
    skin::Fill(skin::Surface::Of(target), {0, 0, 3, 1}, {9, 9, 9});
    skin::DrawNineSlice(skin::Surface::Of(target), {0, 0, 3, 1}, mask, {0, 0, 2, 1},
                        skin::NineSlice{{}, {}, true});
    for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(x);
        skin::Colour c = At(target, x, 0);
        EXPECT_TRUE(c == (skin::Colour{255, 255, 255}) || c == (skin::Colour{9, 9, 9}))
            << "ink or the background, never a blend";
    }
    EXPECT_EQ(At(target, 0, 0), (skin::Colour{255, 255, 255}));
    EXPECT_EQ(At(target, 2, 0), (skin::Colour{9, 9, 9}));
}

}  // namespace
