// The alignment layout, on the dialog's own arrangement of panels.
#include <gtest/gtest.h>

#include <vector>

#include "ui/core/Align.h"

namespace {

using ui::AlignItem;
using ui::Bounds;

// The window's five panels in their order of creation.
std::vector<AlignItem> WindowPanels() {
    return {
        {ui::alTop, {0, 0, 100, 41}},     // top bar
        {ui::alLeft, {0, 0, 17, 100}},    // left bar
        {ui::alRight, {0, 0, 16, 100}},   // right bar
        {ui::alBottom, {0, 0, 100, 41}},  // bottom bar
        {ui::alClient, {0, 0, 10, 10}},   // centre
    };
}

TEST(AlignItems, LaysOutTheDialogsPanelsAtTheDesignedSize) {
    std::vector<AlignItem> items = WindowPanels();
    ui::AlignItems({0, 0, 688, 391}, items);
    const Bounds expected[] = {
        {0, 0, 688, 41},   {0, 41, 17, 309},   {672, 41, 16, 309},
        {0, 350, 688, 41}, {17, 41, 655, 309},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].bounds, expected[i]);
    }
}

TEST(AlignItems, KeepsSizesThroughAWindowShrunkToNothing) {
    std::vector<AlignItem> items = WindowPanels();
    ui::AlignItems({0, 0, 688, 0}, items);  // rolled up to the caption
    EXPECT_EQ(items[0].bounds.height, 41);
    EXPECT_EQ(items[4].bounds, (Bounds{17, 41, 655, 0}));
    ui::AlignItems({0, 0, 800, 500}, items);
    EXPECT_EQ(items[3].bounds, (Bounds{0, 459, 800, 41}));
    EXPECT_EQ(items[4].bounds, (Bounds{17, 41, 767, 418}));
}

TEST(AlignItems, PlacesInsideAnInsetClientAndLeavesUnalignedItems) {
    // The centre panel's children, one pixel inside its plain frame.
    std::vector<AlignItem> items = {
        {ui::alClient, {0, 0, 1, 1}},
        {ui::alLeft, {0, 0, 216, 1}},
        {ui::alNone, {280, 8, 380, 25}},
    };
    ui::AlignItems({1, 1, 653, 307}, items);
    EXPECT_EQ(items[1].bounds, (Bounds{1, 1, 216, 307}));
    EXPECT_EQ(items[0].bounds, (Bounds{217, 1, 437, 307}));  // alClient last, whatever its place
    EXPECT_EQ(items[2].bounds, (Bounds{280, 8, 380, 25}));
}

}  // namespace
