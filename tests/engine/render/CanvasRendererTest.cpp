/*
 * Checks when a CanvasRenderer draws and what it may keep from the frame before. Each test builds
 * views, hands the renderer a small offscreen painter, ties it to a runtime with DrawEachFrame and
 * then steps frames. DrawnViews and Painted tell what the last frame did, and the painter's pixels
 * tell whether the result is right. Kept pictures and skipped list items are judged against a
 * drawing made from scratch, either after Invalidate or by a second renderer.
 */
#include "engine/render/CanvasRenderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "../ui/UiFixture.h"
#include "engine/Routine.h"
#include "engine/Wait.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Hides a view once the routines waiting for the end of the frame run.
class Changer : public Component {
public:
    // Set by the test for one use: the next OnFrame takes it and clears it.
    Node* hiddenAtEnd = nullptr;
    void OnFrame() override {
        if (!hiddenAtEnd) return;
        // The node is passed as a parameter, not captured. Parameters are copied into the
        // coroutine's frame, while captures would stay in this temporary lambda, which is gone
        // when the routine resumes.
        StartRoutine([](Node* n) -> Routine {
            co_await Wait::EndOfFrame();
            n->SetActive(false);
        }(hiddenAtEnd));
        hiddenAtEnd = nullptr;
    }
};

using CanvasRendererTest = UiFixture;

TEST_F(CanvasRendererTest, AFrameIsDrawnInItsDrawPhaseBeforeItsEnd) {
    std::string error;
    auto painter = render::Painter::Offscreen(108, 192, &error);
    ASSERT_TRUE(painter) << error;
    render::CanvasRenderer renderer(*painter);
    renderer.DrawEachFrame(rt);
    Node& a = Picture(*canvasNode, "A", {0, 0}, {100, 100}).GetNode();
    Picture(*canvasNode, "B", {200, 0}, {100, 100});
    auto& changer = rt.CreateHiddenNode("Changer").AddComponent<Changer>();
    rt.Step();
    EXPECT_EQ(renderer.DrawnViews(), 2u);

    changer.hiddenAtEnd = &a;
    // OnFrame starts the routine within this step, and the view is hidden only at its end, so the
    // count drops from 2 to 1 one frame later.
    rt.Step();
    EXPECT_EQ(renderer.DrawnViews(), 2u);  // hidden after this frame was drawn
    rt.Step();
    EXPECT_EQ(renderer.DrawnViews(), 1u);

    renderer.StopDrawing();
    // Showing the view again would bring the count back to 2 if the renderer still drew; it keeps
    // the 1 of its last drawing.
    a.SetActive(true);
    rt.Step();
    EXPECT_EQ(renderer.DrawnViews(), 1u);
}

// Exact to the byte, with no tolerance: both pictures have to come from the same drawing steps.
bool SamePicture(const engine::Image& a, const engine::Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

// A still frame keeps its picture; any change to what it shows is drawn on the next.
TEST_F(CanvasRendererTest, AKeptPictureIsRedrawnForEveryChange) {
    struct Case {
        const char* name;
        // Receives the red image, its rect, the canvas node and the texture of the second picture,
        // so a case can change any of them.
        std::function<void(ui::Image&, Rect&, Node&, std::shared_ptr<Texture>&)> change;
    };
    const Case cases[] = {
        {"colour",
         [](ui::Image& img, Rect&, Node&, auto&) {
             img.color = {0, 0, 1, 1};
         }},
        {"moved",
         [](ui::Image&, Rect& r, Node&, auto&) {
             r.anchorOffset = {500, 900};
         }},
        {"hidden", [](ui::Image& img, Rect&, Node&, auto&) { img.GetNode().SetActive(false); }},
        {"turned",
         [](ui::Image&, Rect& r, Node&, auto&) {
             r.localRotation = {0, 0, 30};
         }},
        {"group alpha", [](ui::Image& img, Rect&, Node&,
                           auto&) { img.GetNode().AddComponent<ui::Group>().alpha = 0.5f; }},
        {"filled",
         [](ui::Image& img, Rect&, Node&, auto&) {
             img.type = ui::Image::Type::Filled;
             img.SetFill(0.3f);
         }},
        {"new view",
         [](ui::Image&, Rect&, Node& canvas, auto&) {
             Picture(canvas, "New", {600, 600}, {200, 200}).color = {0, 1, 0, 1};
         }},
        {"texture pixels",
         [](ui::Image&, Rect&, Node&, std::shared_ptr<Texture>& tex) {
             // The sprite and the texture object stay the same and only the pixels differ, so
             // comparing pointers would miss this change.
             tex->SetPixels(engine::Image(4, 4, 0x00FF00FF));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A runtime for each case, so that one change, such as hiding the image, cannot mask the
        // next.
        Runtime runtime;
        Node& canvas = runtime.CreateHiddenNode("Canvas");
        canvas.AddComponent<Canvas>();
        ui::Image& image = Picture(canvas, "Red", {100, 100}, {400, 400});
        image.color = {1, 0, 0, 1};
        auto texture = Texture::Create(engine::Image(4, 4, 0xFFFFFFFF));
        Picture(canvas, "Textured", {100, 1200}, {300, 300}).sprite = Sprite::Create(texture);

        auto painter = render::Painter::Offscreen(108, 192);
        ASSERT_TRUE(painter);
        render::CanvasRenderer renderer(*painter);
        renderer.DrawEachFrame(runtime);
        runtime.Step();
        EXPECT_TRUE(renderer.Painted());
        engine::Image before = painter->ReadPixels();
        runtime.Step();
        EXPECT_FALSE(renderer.Painted());  // nothing changed
        EXPECT_TRUE(SamePicture(painter->ReadPixels(), before));

        c.change(image, RectOf(image.GetNode()), canvas, texture);
        runtime.Step();
        EXPECT_TRUE(renderer.Painted());
        engine::Image after = painter->ReadPixels();
        EXPECT_FALSE(SamePicture(after, before));
        // Forces a redraw with nothing changed since. An equal picture shows that the redraw set
        // off by the change left nothing stale.
        renderer.Invalidate();
        runtime.Step();
        EXPECT_TRUE(renderer.Painted());
        EXPECT_TRUE(SamePicture(painter->ReadPixels(), after));  // as drawn from scratch
    }
}

// A long list: items off the screen are passed over, and whatever is moved,
// scrolled or changed into view is drawn as a renderer new to the list draws it.
TEST_F(CanvasRendererTest, ListItemsOffTheScreenAreSkippedAndDrawnOnceInView) {
    Node& content = Place(*canvasNode, "Content", {0, 1920}, {1080, 0}, {0, 0}, {0, 1}).GetNode();
    auto& list = content.AddComponent<VerticalLayout>();
    list.spacing = 20;
    // With the heights controlled and not expanded, each item keeps its preferred 300. With the
    // spacing an item takes 320, and the whole list 200 × 300 + 199 × 20 = 63980.
    list.childControlWidth = list.childControlHeight = true;
    list.childForceExpandHeight = false;
    content.AddComponent<FitToContent>().verticalFit = FitToContent::Fit::PreferredSize;
    std::vector<Node*> items;
    for (int i = 0; i < 200; ++i) {
        Node& item = content.AddChild("Item" + std::to_string(i));
        // The colour shifts from item to item, so a picture showing the wrong items differs from
        // the right one.
        item.AddComponent<ui::Image>().color = {i / 200.0f, 0.5f, 1 - i / 200.0f, 1};
        item.AddComponent<LayoutElement>().preferredHeight = 300;
        // A badge that sticks out of its item, to the left and below.
        Picture(item, "Badge", {-40, -60}, {120, 120}).color = {1, 0, 0, 1};
        items.push_back(&item);
    }
    auto painter = render::Painter::Offscreen(108, 192);
    render::CanvasRenderer renderer(*painter);
    renderer.DrawEachFrame(rt);
    rt.Step();
    rt.Step();
    EXPECT_LT(renderer.DrawnViews(), 40u);  // a screenful, not 400

    // Draws the present state with a new painter and renderer that have nothing kept. It calls
    // Draw directly and runs no frame, so the runtime stays as the tested renderer saw it.
    auto fresh = [&] {
        auto other = render::Painter::Offscreen(108, 192);
        render::CanvasRenderer drawer(*other);
        drawer.Draw(rt);
        return other->ReadPixels();
    };
    // The changes add up, so their order matters. The first scrolls by 40 items and 150, which is
    // 12950; the second goes back 6400, leaving 6550. Item 32 begins at 32 × 320 = 10240, below
    // the screen at that point, until it is stretched to 20 times its height of 300.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"scrolled", [&] { RectOf(content).anchorOffset.y += 320 * 40 + 150; }},
        {"scrolled back part way", [&] { RectOf(content).anchorOffset.y -= 320 * 20; }},
        {"an item off the screen stretched into view",
         [&] {
             RectOf(*items[32]).localScale = {1, 20, 1};
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        rt.Step();
        EXPECT_TRUE(renderer.Painted());
        EXPECT_TRUE(SamePicture(painter->ReadPixels(), fresh()));
    }

    // Moved inside an item that stays away, a view is found when the item is walked again.
    RectOf(items[90]->Child(0)).anchorOffset = {0, 320.0f * 70};
    // The badge of item 90 was raised by the height of 70 items, to about where item 20 lies,
    // which is near the top of the screen at a scroll of 6550.
    bool shown = false;
    // The badge need not show in the very next frame: up to 30 are allowed, and the loop ends at
    // the first picture that matches.
    for (int frame = 0; frame < 30 && !shown; ++frame) {
        rt.Step();
        shown = SamePicture(painter->ReadPixels(), fresh());
    }
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace uitest
