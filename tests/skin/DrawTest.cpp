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
                        {1, 1, 1, 1});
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
        skin::DrawNineSlice(skin::Surface::Of(target), dest, Cells(), {0, 0, 3, 3}, {1, 1, 1, 1});
    EXPECT_EQ(At(target, 2, 2), (skin::Colour{0, 0, 7}));  // corner of the partly outside one
}

}  // namespace
