#include "viewer/AnchoredLayout.h"

#include <gtest/gtest.h>

namespace {

using A = AnchoredLayout;

TEST(AnchoredLayoutTest, EachControlFollowsTheEdgesItIsAnchoredTo) {
    // A list with a status line under it and buttons in both bottom corners, designed 200 x 100.
    AnchoredLayout layout(200, 100);
    layout.add(1, {5, 5, 195, 70}, A::Left | A::Top | A::Right | A::Bottom);  // list
    layout.add(2, {5, 75, 195, 85}, A::Left | A::Right | A::Bottom);          // status line
    layout.add(3, {5, 88, 20, 98}, A::Left | A::Bottom);                      // info button
    layout.add(4, {150, 88, 195, 98}, A::Right | A::Bottom);                  // Close
    layout.add(5, {30, 5, 40, 15}, A::Left | A::Top);                         // stays put

    const struct {
        int width, height;
        std::vector<LayoutRect> expected;
    } cases[] = {
        {200, 100, {{5, 5, 195, 70}, {5, 75, 195, 85}, {5, 88, 20, 98}, {150, 88, 195, 98}, {30, 5, 40, 15}}},
        {300, 140, {{5, 5, 295, 110}, {5, 115, 295, 125}, {5, 128, 20, 138}, {250, 128, 295, 138}, {30, 5, 40, 15}}},
        {260, 100, {{5, 5, 255, 70}, {5, 75, 255, 85}, {5, 88, 20, 98}, {210, 88, 255, 98}, {30, 5, 40, 15}}},
        // Smaller than designed: the designed places, nothing crosses the left or the top.
        {120, 60, {{5, 5, 195, 70}, {5, 75, 195, 85}, {5, 88, 20, 98}, {150, 88, 195, 98}, {30, 5, 40, 15}}},
    };
    for (const auto& c : cases) {
        const auto placed = layout.arrange(c.width, c.height);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].first, static_cast<int>(i) + 1);
            EXPECT_EQ(placed[i].second, c.expected[i]) << c.width << "x" << c.height << " control " << i + 1;
        }
    }
    EXPECT_EQ(layout.widthGained(260), 60);
    EXPECT_EQ(layout.widthGained(120), 0);
}

}  // namespace
