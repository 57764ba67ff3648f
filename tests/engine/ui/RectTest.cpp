/*
 * Checks how anchors, pivot, offset and extra size turn into a rect's world bounds, and how those
 * bounds map to window pixels. The tests place rects under the fixture's 1080 by 1920 canvas,
 * change a few fields and compare WorldRect with numbers worked out by hand. Canvas y grows
 * upwards from the bottom left, while window y grows downwards from the top.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace uitest {
namespace {

using RectTest = UiFixture;

void ExpectBounds(const Bounds& got, const Bounds& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST_F(RectTest, AnchorsAndPivotsGiveWorldRects) {
    ExpectBounds(RectOf(*canvasNode).WorldRect(), {0, 0, 1080, 1920}, "canvas");
    Rect& panel = Place(*canvasNode, "Panel", {0, 0}, {-100, -200}, {0, 0});
    panel.SetAnchors({0, 0}, {1, 1});
    panel.pivot = {0.5f, 0.5f};
    // With anchors spanning the parent, the extra size is added to the parent's size: 1080 - 100 =
    // 980 and 1920 - 200 = 1720. The centred pivot splits the margins evenly, 50 at each side and
    // 100 above and below.
    ExpectBounds(panel.WorldRect(), {50, 100, 980, 1720}, "stretched with margins");

    struct Case {
        const char* name;
        Vec2 lowAnchor, highAnchor, pivot, pos, size;
        Bounds world;
    };
    const Case cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {60, 120, 100, 50}},
        {"top-right, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {920, 1750, 100, 50}},
        {"centre, pivot centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"top stretch, 80 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {50, 1740, 980, 80}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {50, 100, 490, 1720}},
    };
    for (const Case& c : cases) {
        Rect& r = Place(panel.GetNode(), c.name, c.pos, c.size);
        // The wanted rects hold only if SetAnchors keeps the offset and extra size that Place
        // stored. In the top-right case the panel's corner (1030, 1820) less the offset gives
        // (1020, 1800), and less the size gives (920, 1750).
        r.SetAnchors(c.lowAnchor, c.highAnchor);
        r.pivot = c.pivot;
        ExpectBounds(r.WorldRect(), c.world, c.name);
    }
}

TEST_F(RectTest, OffsetsLocalPositionScaleAndRotation) {
    Rect& r = Place(*canvasNode, "R", {100, 100}, {200, 100}, {0, 0}, {0.5f, 0.5f});
    EXPECT_EQ(r.OffsetMin(), (Vec2{0, 50}));
    EXPECT_EQ(r.OffsetMax(), (Vec2{200, 150}));
    r.SetOffsetMax({300, 150});  // the lower-left corner stays
    EXPECT_EQ(r.OffsetMin(), (Vec2{0, 50}));
    EXPECT_EQ(r.extraSize, (Vec2{300, 100}));
    // The width grew from 200 to 300 with the left edge fixed, so the centred pivot moved from 100
    // to 150.
    EXPECT_EQ(r.anchorOffset, (Vec2{150, 100}));

    // Local position is the pivot from the parent's pivot (the canvas's centre).
    EXPECT_EQ(r.LocalPosition(), (Vec3{150 - 540, 100 - 960, 0}));
    r.SetLocalPosition({0, 0, 0});
    ExpectBounds(r.WorldRect(), {390, 910, 300, 100}, "centred");

    r.localScale = {2, 2, 1};
    ExpectBounds(r.WorldRect(), {240, 860, 600, 200}, "scaled about the pivot");
    r.localScale = {1, 1, 1};
    r.localRotation = {0, 0, 90};
    // The bounds are axis-aligned, so 300 by 100 becomes 100 by 300 around the unmoved pivot at
    // (540, 960).
    ExpectBounds(r.WorldRect(), {490, 810, 100, 300}, "quarter turn");
    Vec3 p = r.WorldPosition();
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 960, 1e-3);
}

TEST_F(RectTest, TheCanvasIsTheSameAtEveryWindowSizeAndMapsIntoIt) {
    Rect& button = Place(*canvasNode, "Button", {-20, 40}, {200, 100}, {1, 0}, {1, 0});
    Bounds world = button.WorldRect();
    ExpectBounds(world, {860, 40, 200, 100}, "canvas units");
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);

    struct Case {
        int w, h;
        CanvasMapping want;
        Bounds windowRect;  // left, top, width, height in pixels
    };
    const Case cases[] = {
        {540, 960, {0.5f, 0, 0}, {430, 890, 100, 50}},
        {1920,
         1080,
         {0.5625f, 656.25f, 0},
         {656.25f + 860 * 0.5625f, (1920 - 140) * 0.5625f, 112.5f, 56.25f}},
    };
    for (const Case& c : cases) {
        // The smaller window-to-canvas ratio sets the scale. For 1920 by 1080 it is 1080 / 1920 =
        // 0.5625, so the canvas is 607.5 pixels wide and 656.25 are left on each side.
        CanvasMapping m = CanvasMapping::ForWindow(c.w, c.h);
        EXPECT_FLOAT_EQ(m.scale, c.want.scale);
        EXPECT_FLOAT_EQ(m.offsetX, c.want.offsetX);
        EXPECT_FLOAT_EQ(m.offsetY, c.want.offsetY);
        ExpectBounds(m.CanvasToWindow(world), c.windowRect,
                     std::to_string(c.w) + "x" + std::to_string(c.h));
        // The pointer at the rect's window centre lands on its canvas centre.
        Vec2 centre = m.WindowToCanvas(
            {c.windowRect.x + c.windowRect.width / 2, c.windowRect.y + c.windowRect.height / 2});
        EXPECT_NEAR(centre.x, world.Centre().x, 1e-2);
        EXPECT_NEAR(centre.y, world.Centre().y, 1e-2);
    }
}

}  // namespace
}  // namespace uitest
