/*
 * Checks the geometry that PanelLayout computes, without creating a window: rows are added to a
 * layout once, and arrange then turns a panel width and height into one rectangle for each id plus
 * the content height. The larger tests share one panel modelled on the viewer, while the others
 * build a small layout whose sums can be checked by hand. Because one layout object is arranged
 * again and again at different sizes, a result must depend on the size passed in and not on
 * earlier calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewer/PanelLayout.h"

namespace {

// A panel built like the viewer panel, with the sizes its controls have at 96 dpi, all
// multiplied by scale (144 dpi = 1.5).
PanelLayout viewerLikeLayout(double scale) {
    // Adding 0.5 before the cast rounds to the nearest pixel: 13 at scale 1.5 is 19.5 and becomes
    // 20.
    auto px = [scale](int value) { return static_cast<int>(value * scale + 0.5); };
    // An item with stretch takes a share of the spare width of its line; one with keep stays on
    // the line of the item before it when the row wraps.
    auto item = [&](int id, int width, int height, bool stretch = true, bool keep = false) {
        return PanelLayout::Item{id, px(width), px(height), stretch, keep};
    };
    PanelLayout::Spacing spacing;
    spacing.margin = px(6);
    spacing.gapX = px(3);
    spacing.gapY = px(4);
    spacing.groupInset = px(6);
    spacing.groupCaption = px(14);
    spacing.groupBottom = px(6);
    PanelLayout layout(spacing);
    // The first argument is the label on the left, the list holds the buttons at the right margin.
    layout.addHeaderRow(item(1, 52, 13), {item(2, 21, 21, false), item(3, 21, 21, false), item(4, 21, 21, false)});
    layout.addFullRow(item(5, 40, 21));
    layout.addHeaderRow(item(6, 72, 13), {item(7, 21, 21, false)});
    layout.addFullRow(item(8, 40, 21));
    layout.addFlowRow({item(9, 44, 23), item(10, 44, 23), item(11, 74, 23)});
    for (int id : {12, 13, 14}) layout.addFullRow(item(id, 130, 16));
    layout.addFullRow(item(15, 160, 16));
    PanelLayout::Item box = item(16, 60, 136);
    // This is the one row that takes up spare height, so the rows below it move down as the panel
    // gets taller.
    box.grow = true;
    layout.addFullRow(box);
    // Two units that wrap as wholes: 17, 18 and 19 belong together through keep, and so do 20 and
    // 21.
    layout.addFlowRow({item(17, 21, 23, false), item(18, 76, 23, true, true), item(19, 21, 23, false, true),
                       item(20, 62, 23), item(21, 64, 23, true, true)});
    layout.addFlowRow({item(22, 100, 23, false)});
    // Rows added from here to endGroup lie inside the rectangle of item 30; item 37 is the button
    // in its caption.
    layout.beginGroup(item(30, 40, 78), {item(37, 18, 18, false)});
    layout.addGridRows({{item(31, 46, 23), item(32, 54, 23), item(33, 56, 23)},
                        {item(34, 50, 23), item(35, 62, 23), item(36, 58, 23)}});
    layout.endGroup();
    layout.setCornerButtons({item(40, 21, 21, false), item(41, 21, 21, false)});
    return layout;
}

// Checks that all rectangles have a width, lie within the panel width and content height, and do
// not overlap. Only the height may exceed the panel, since the content can scroll.
void expectInsideAndApart(const PanelLayout::Result& result, int width, const std::string& where) {
    for (const auto& placement : result.placements) {
        const LayoutRect& r = placement.rect;
        EXPECT_GE(r.left, 0) << where << " id " << placement.id;
        EXPECT_LE(r.right, width) << where << " id " << placement.id;
        EXPECT_GE(r.top, 0) << where << " id " << placement.id;
        EXPECT_LE(r.bottom, result.contentHeight) << where << " id " << placement.id;
        EXPECT_GT(r.width(), 0) << where << " id " << placement.id;
    }
    const LayoutRect* group = result.find(30);
    for (std::size_t i = 0; i < result.placements.size(); ++i)
        for (std::size_t k = i + 1; k < result.placements.size(); ++k) {
            const auto& a = result.placements[i];
            const auto& b = result.placements[k];
            // The group's rectangle surrounds its own buttons, so overlap with item 30 is accepted
            // only when the other rectangle lies wholly inside it. The group pointer is used only
            // when one of the two ids is 30, so a layout without a group also works here.
            const bool enclosed = (a.id == 30 && group->contains(b.rect)) || (b.id == 30 && group->contains(a.rect));
            EXPECT_TRUE(enclosed || !a.rect.intersects(b.rect)) << where << ": " << a.id << " and " << b.id;
        }
}

TEST(PanelLayout, EveryControlInsideAndNoneOverlapsFromTheNarrowestDockUp) {
    for (double scale : {1.0, 1.5, 2.0}) {
        PanelLayout layout = viewerLikeLayout(scale);
        const int narrowest = static_cast<int>(200 * scale);
        // Below its minimum width a layout cannot keep its controls apart, so the loop is only
        // meaningful if that minimum is no more than the narrowest dock.
        ASSERT_LE(layout.minimumWidth(), narrowest) << "scale " << scale;
        for (int width = narrowest; width <= 700 * scale; width += 7) {
            for (int height : {200, 560, 1200}) {
                const std::string where = "scale " + std::to_string(scale) + " at " + std::to_string(width) +
                                          "x" + std::to_string(height);
                PanelLayout::Result result = layout.arrange(width, static_cast<int>(height * scale));
                // Ids 1 to 22, 30 to 37 and 40 to 41 make 22 + 8 + 2 = 32; a dropped control would
                // otherwise escape the overlap check.
                ASSERT_EQ(result.placements.size(), 32u) << where;
                expectInsideAndApart(result, width, where);
            }
        }
    }
}

TEST(PanelLayout, ListsAndBoxStretchAndButtonsShareTheWidth) {
    PanelLayout layout = viewerLikeLayout(1.0);
    for (int width : {200, 400}) {
        PanelLayout::Result result = layout.arrange(width, 900);
        for (int id : {5, 8, 16, 30}) {
            EXPECT_EQ(result.find(id)->left, 6) << id;
            EXPECT_EQ(result.find(id)->right, width - 6) << id;
        }
        // The folding group's two rows share the same width: their buttons line up.
        for (int id : {31, 32, 33}) {
            EXPECT_EQ(result.find(id)->left, result.find(id + 3)->left) << width << " id " << id;
            EXPECT_EQ(result.find(id)->right, result.find(id + 3)->right) << width << " id " << id;
        }
        // 12 is the panel margin of 6 plus the group inset of 6.
        EXPECT_EQ(result.find(33)->right, width - 12);
        // The caption button sits in the group's caption band, right-aligned.
        EXPECT_EQ(result.find(37)->right, width - 12);
        EXPECT_LT(result.find(37)->bottom, result.find(31)->top);
        // Header buttons on the right, their label left of them.
        EXPECT_EQ(result.find(4)->right, width - 6);
        EXPECT_LE(result.find(1)->right, result.find(2)->left);
    }
}

TEST(PanelLayout, ARowThatDoesNotFitWrapsByUnits) {
    PanelLayout layout = viewerLikeLayout(1.0);
    // The five items need 244 pixels and four gaps of 3, together 256, which fit in 400 - 12 = 388
    // but not in 200 - 12 = 188.
    PanelLayout::Result wide = layout.arrange(400, 900);
    // Wide: "<", Jump, ">", Copy and Paste on one line.
    EXPECT_EQ(wide.find(17)->top, wide.find(21)->top);
    PanelLayout::Result narrow = layout.arrange(200, 900);
    // Narrow: "<" Jump ">" on the first line, Copy and Paste together on the second.
    EXPECT_EQ(narrow.find(17)->top, narrow.find(19)->top);
    EXPECT_GT(narrow.find(20)->top, narrow.find(17)->bottom);
    EXPECT_EQ(narrow.find(20)->top, narrow.find(21)->top);
    // The button 19 has a fixed width, so it reaches the margin only because item 18 stretches to
    // 188 - 21 - 21 - 6 = 140.
    EXPECT_EQ(narrow.find(19)->right, 200 - 6) << "the first line ends at the margin";
    EXPECT_EQ(narrow.find(20)->left, 6);
    EXPECT_EQ(narrow.find(21)->right, 200 - 6);
    EXPECT_EQ(narrow.find(17)->width(), 21) << "fixed items keep their width";
}

TEST(PanelLayout, AGridTooWideForItsRowsIsTurned) {
    PanelLayout layout(PanelLayout::Spacing{});
    // Items are given as id, width and height. A column is as wide as its widest item, here 50, 70
    // and 60.
    layout.addGridRows({{{1, 50, 20}, {2, 60, 20}, {3, 50, 20}}, {{4, 40, 20}, {5, 70, 20}, {6, 60, 20}}});
    PanelLayout::Result wide = layout.arrange(300, 200);
    EXPECT_EQ(wide.find(1)->top, wide.find(3)->top);
    EXPECT_EQ(wide.find(2)->left, wide.find(5)->left);
    // 50 + 70 + 60 and two gaps do not fit in 170 - 12: the first items of both rows share a line.
    PanelLayout::Result narrow = layout.arrange(170, 200);
    // Turned, the grid has two columns of at least 60 and 70 pixels, and with one gap these 133
    // pixels fit in 158.
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(narrow.find(id)->top, narrow.find(id + 3)->top) << id;
        EXPECT_EQ(narrow.find(id)->right, narrow.find(id + 3)->left - 3) << id;
    }
    EXPECT_GT(narrow.find(2)->top, narrow.find(1)->bottom);
    EXPECT_EQ(narrow.find(6)->right, 170 - 6);
}

TEST(PanelLayout, CornerButtonsKeepTheCornerOrFollowTheContent) {
    PanelLayout layout = viewerLikeLayout(1.0);
    PanelLayout::Result tall = layout.arrange(300, 900);
    // Corner buttons use their own inset of 3 and a gap of 1 instead of the panel margin and the
    // row gap.
    EXPECT_EQ(tall.find(41)->right, 300 - 3);
    EXPECT_EQ(tall.find(41)->bottom, 900 - 3);
    EXPECT_EQ(tall.find(40)->right, tall.find(41)->left - 1);
    EXPECT_EQ(tall.contentHeight, 900);

    // The cursor box takes the free height; at its template height the rows leave none.
    PanelLayout::Result taller = layout.arrange(300, 1000);
    EXPECT_GT(tall.find(16)->height(), 136);
    // The box is the only growing row, so 100 more pixels of panel go to it in full.
    EXPECT_EQ(taller.find(16)->height(), tall.find(16)->height() + 100);
    EXPECT_EQ(tall.find(41)->top - tall.find(30)->bottom, 4) << "nothing left free below the group";

    PanelLayout::Result low = layout.arrange(300, 300);
    EXPECT_EQ(low.find(16)->height(), 136) << "never lower than its template";

    // With a greatest height, the rest stays free below the rows.
    PanelLayout limited(PanelLayout::Spacing{});
    // After the two flags for stretch and keep come grow and the greatest height, 150.
    limited.addFullRow({1, 50, 100, true, false, true, 150});
    limited.setCornerButtons({{2, 20, 20, false}});
    // margin 6, the box 100, gap 4, the corner button 20 and its inset 3: 133 pixels.
    EXPECT_EQ(limited.arrange(200, 120).find(1)->height(), 100);
    // 160 - 133 leaves 27 spare pixels, so the box is 127 high. At 120 nothing is spare and it
    // keeps 100; at 900 it stops at 150.
    EXPECT_EQ(limited.arrange(200, 160).find(1)->height(), 100 + 160 - 133);
    EXPECT_EQ(limited.arrange(200, 900).find(1)->height(), 150);
    EXPECT_EQ(limited.arrange(200, 900).find(2)->bottom, 900 - 3);
    EXPECT_GT(low.find(41)->top, low.find(30)->bottom) << "below the folding group";
    EXPECT_GT(low.contentHeight, 300) << "taller than the panel: it scrolls";
    EXPECT_EQ(low.contentHeight, low.find(41)->bottom + 3);
}

TEST(PanelLayout, HeaderButtonsMoveBelowALabelThatDoesNotFitBesideThem) {
    PanelLayout layout(PanelLayout::Spacing{});
    // Label, buttons and two gaps need 90 + 21 + 21 + 6 = 138 pixels. Width 160 leaves 148 inside
    // the margins, width 130 only 118.
    layout.addHeaderRow({1, 90, 13}, {{2, 21, 21, false}, {3, 21, 21, false}});
    PanelLayout::Result beside = layout.arrange(160, 100);
    EXPECT_EQ(beside.find(1)->right, beside.find(2)->left - 3);
    PanelLayout::Result below = layout.arrange(130, 100);
    EXPECT_GT(below.find(2)->top, below.find(1)->bottom);
    EXPECT_EQ(below.find(3)->right, 130 - 6);
}

}  // namespace
