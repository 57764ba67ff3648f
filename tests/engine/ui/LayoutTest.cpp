/*
 * Checks where layouts put their children, with sums worked out by hand. Most tests place rects
 * under the fixture's canvas, set up a layout and step once, since positions are settled in the
 * frame; the radial test calls its calculation directly. World rects have their origin at the
 * lower left, so a layout that fills from the top gives its later children smaller y values.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace uitest {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, VerticalLayoutWithPaddingAndSpacingAndIgnoredChildren) {
    Rect& list = Place(*canvasNode, "List", {0, 0}, {400, 1000});
    auto& v = list.GetNode().AddComponent<VerticalLayout>();
    // The order is left, right, top, bottom, so the inner width is 400 - 10 - 20 = 370.
    v.padding = {10, 20, 30, 40};
    v.spacing = 5;
    v.childControlHeight = false;
    v.childControlWidth = true;
    v.childForceExpandHeight = false;
    Rect& a = Place(list.GetNode(), "A", {}, {50, 100});
    Rect& skipped = Place(list.GetNode(), "Skipped", {7, 7}, {50, 100});
    skipped.GetNode().AddComponent<LayoutElement>().ignoreLayout = true;
    Rect& hidden = Place(list.GetNode(), "Hidden", {}, {50, 100});
    hidden.GetNode().SetActive(false);
    Rect& b = Place(list.GetNode(), "B", {}, {50, 60});
    rt.Step();

    // Top-down from the top padding, width = inner width.
    EXPECT_EQ(a.WorldRect(), (Bounds{10, 1000 - 30 - 100, 370, 100}));
    // One gap of 5 separates A from B although two children stand between them: neither the
    // ignored nor the hidden one takes up room or spacing. That puts B at y = 805.
    EXPECT_EQ(b.WorldRect(), (Bounds{10, 1000 - 30 - 100 - 5 - 60, 370, 60}));
    EXPECT_EQ(skipped.anchorOffset, (Vec2{7, 7}));
    // Axis 1 is the vertical one. The sum is 235, far below the list's 1000: it is what the
    // children need, not what the list has.
    EXPECT_EQ(v.Sizes(1).preferred, 30 + 100 + 5 + 60 + 40);
}

TEST_F(LayoutTest, HorizontalLayoutSharesFlexibleSpaceAndHonoursElements) {
    Rect& row = Place(*canvasNode, "Row", {0, 0}, {1000, 100});
    auto& h = row.GetNode().AddComponent<HorizontalLayout>();
    h.spacing = 10;
    h.childControlWidth = h.childControlHeight = true;
    // With this on, the spare width would not be left to the flexible children alone, and Fixed
    // could grow past its 200.
    h.childForceExpandWidth = false;
    Rect& fixed = Place(row.GetNode(), "Fixed", {}, {0, 0});
    fixed.GetNode().AddComponent<LayoutElement>().preferredWidth = 200;
    Rect& flex1 = Place(row.GetNode(), "Flex1", {}, {0, 0});
    flex1.GetNode().AddComponent<LayoutElement>().flexibleWidth = 1;
    Rect& flex3 = Place(row.GetNode(), "Flex3", {}, {0, 0});
    flex3.GetNode().AddComponent<LayoutElement>().flexibleWidth = 3;
    rt.Step();
    // 1000 - 200 - 2 x 10 = 780 shared 1:3.
    EXPECT_EQ(fixed.WorldRect(), (Bounds{0, 0, 200, 100}));
    EXPECT_EQ(flex1.WorldRect(), (Bounds{210, 0, 195, 100}));
    EXPECT_EQ(flex3.WorldRect(), (Bounds{415, 0, 585, 100}));
}

TEST_F(LayoutTest, FitToContentGrowsWithItsLayoutAndNestedGroups) {
    // A scroll content: anchored at the top, fits the cards it holds.
    Rect& content = Place(*canvasNode, "Content", {0, 0}, {600, 0}, {0, 1}, {0, 1});
    auto& v = content.GetNode().AddComponent<VerticalLayout>();
    v.spacing = 10;
    v.childControlHeight = true;
    v.childForceExpandHeight = false;
    content.GetNode().AddComponent<FitToContent>().verticalFit = FitToContent::Fit::PreferredSize;
    std::vector<Rect*> cards;
    for (int i = 0; i < 3; ++i) {
        Rect& card = Place(content.GetNode(), "Card" + std::to_string(i), {}, {600, 0});
        auto& inner = card.GetNode().AddComponent<VerticalLayout>();
        // Top and bottom padding of 5 around a label 60 high makes each card 70.
        inner.padding = {0, 0, 5, 5};
        inner.childControlHeight = true;
        inner.childForceExpandHeight = false;
        Rect& label = Place(card.GetNode(), "Label", {}, {600, 0});
        auto& text = label.GetNode().AddComponent<Text>();
        text.fontSize = 50;  // one line: 60 high with the stand-in measure
        text.SetText("Hello");
        cards.push_back(&card);
    }
    rt.Step();
    EXPECT_FLOAT_EQ(cards[0]->Height(), 70);
    EXPECT_FLOAT_EQ(content.Height(), 3 * 70 + 2 * 10);
    // The content hangs from the canvas top at 1920 and is 230 high, so the last card's lower edge
    // is at 1690, level with the content's own.
    EXPECT_FLOAT_EQ(cards[2]->WorldRect().y, 1920 - content.Height());

    // A new card shows in the next frame's layout.
    cards[0]->GetNode().SetActive(false);
    rt.Step();
    // The hidden card takes its gap with it: 150, not 160.
    EXPECT_FLOAT_EQ(content.Height(), 2 * 70 + 10);
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
    Rect& area = Place(*canvasNode, "Grid", {0, 0}, {320, 400});
    auto& g = area.GetNode().AddComponent<GridLayout>();
    g.cellSize = {100, 50};
    g.spacing = {10, 20};
    std::vector<Rect*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&Place(area.GetNode(), "C" + std::to_string(i), {}, {1, 1}));
    rt.Step();
    // Three columns fit in 320 (3 x 100 + 2 x 10).
    EXPECT_EQ(cells[0]->WorldRect(), (Bounds{0, 350, 100, 50}));
    // Column 2 starts at 2 x (100 + 10) = 220. The first row is at 400 - 50 = 350 and the next one
    // 70 lower, at 280. Cells get the grid's size, not their own 1 x 1.
    EXPECT_EQ(cells[2]->WorldRect(), (Bounds{220, 350, 100, 50}));
    EXPECT_EQ(cells[3]->WorldRect(), (Bounds{0, 280, 100, 50}));
}

TEST_F(LayoutTest, RadialLayoutSpreadsChildrenOverItsAngles) {
    Rect& hub = Place(*canvasNode, "Hub", {0, 0}, {10, 10});
    auto& radial = hub.GetNode().AddComponent<RadialLayout>();
    radial.radius = 100;
    radial.minAngle = 0;
    radial.maxAngle = 180;
    radial.startAngle = 0;
    Rect& a = Place(hub.GetNode(), "A", {}, {10, 10});
    Rect& b = Place(hub.GetNode(), "B", {}, {10, 10});
    Rect& c = Place(hub.GetNode(), "C", {}, {10, 10});
    // Three children over 0 to 180 degrees, both ends used, stand 90 apart. At radius 100 that
    // gives (100, 0), (0, 100) and (-100, 0).
    radial.CalculateRadial();
    EXPECT_NEAR(a.anchorOffset.x, 100, 1e-3);
    EXPECT_NEAR(b.anchorOffset.x, 0, 1e-3);
    EXPECT_NEAR(b.anchorOffset.y, 100, 1e-3);
    EXPECT_NEAR(c.anchorOffset.x, -100, 1e-3);
}

}  // namespace
}  // namespace uitest
