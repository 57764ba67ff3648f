// A long list is drawn at the cost of what is on screen, and draws what a
// renderer new to it (which walks every item) draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../ui/UiFixture.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/Layout.h"

namespace uitest {
namespace {

constexpr int kItems = 3000;

struct ListDrawTest : UiFixture {
    Node* content = nullptr;
    std::vector<Node*> items;
    std::unique_ptr<render::Painter> painter = render::Painter::Offscreen(108, 192);
    render::CanvasRenderer renderer{*painter};

    // Items of two heights, each with a badge sticking out to the left and below.
    ListDrawTest() {
        content = &Place(*canvasNode, "Content", {0, 1920}, {1080, 0}, {0, 0}, {0, 1}).GetNode();
        auto& list = content->AddComponent<VerticalLayout>();
        list.spacing = 20;
        list.childControlWidth = list.childControlHeight = true;
        list.childForceExpandHeight = false;
        content->AddComponent<FitToContent>().verticalFit = FitToContent::Fit::PreferredSize;
        for (int i = 0; i < kItems; ++i) AddItem(i);
        renderer.DrawEachFrame(rt);
        rt.Step();
        rt.Step();
    }
    Node& AddItem(int i) {
        Node& item = content->AddChild("Item" + std::to_string(i));
        float shade = static_cast<float>(i % 50) / 50;
        item.AddComponent<ui::Image>().color = {shade, 0.5f, 1 - shade, 1};
        item.AddComponent<LayoutElement>().preferredHeight = i % 3 == 0 ? 400.0f : 250.0f;
        Picture(item, "Badge", {-40, -60}, {120, 120}).color = {1, 0, 0, 1};
        items.push_back(&item);
        return item;
    }
    Rect& Scroll() { return RectOf(*content); }
    // The first item wholly below the screen.
    std::size_t FirstBelow() {
        std::size_t i = 0;
        auto top = [&] {
            return Scroll().anchorOffset.y - TopAt(static_cast<int>(i)) +
                   RectOf(*items[i]).Height() / 2;
        };
        while (i + 1 < items.size() && top() >= 0) ++i;
        return i;
    }
    // Content y that brings item `i`'s middle to the top of the screen.
    float TopAt(int i) { return -RectOf(*items[static_cast<std::size_t>(i)]).anchorOffset.y; }

    engine::Image Fresh() {
        auto other = render::Painter::Offscreen(108, 192);
        render::CanvasRenderer drawer(*other);
        drawer.Draw(rt);
        return other->ReadPixels();
    }
    bool SameAsFresh() {
        engine::Image a = painter->ReadPixels(), b = Fresh();
        return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
    }
};

// A full walk visits every item: some 3 × kItems nodes.
constexpr std::size_t kScreenful = 200;

TEST_F(ListDrawTest, ScrolledAnywhereItDrawsWhatAFullWalkDrawsVisitingAScreenful) {
    const std::pair<const char*, std::function<float()>> places[] = {
        {"the middle", [&] { return 1920.0f + TopAt(kItems / 2) + 130; }},
        {"back near the top", [&] { return 1920.0f + TopAt(7) - 75; }},
        {"the top", [] { return 1920.0f; }},
        {"the last items", [&] { return 1920.0f + TopAt(kItems - 3); }},
        {"past the end", [&] { return 1920.0f + TopAt(kItems - 1) + 1500; }},
        {"a small step", [&] { return Scroll().anchorOffset.y - 1500 - 33.5f; }},
    };
    for (const auto& [name, y] : places) {
        SCOPED_TRACE(name);
        Scroll().anchorOffset.y = y();
        rt.Step();
        EXPECT_TRUE(renderer.Painted());
        EXPECT_TRUE(SameAsFresh());
        EXPECT_LT(renderer.WalkedNodes(), kScreenful);
        rt.Step();  // still: nothing to paint, nothing more visited
        EXPECT_FALSE(renderer.Painted());
        EXPECT_LT(renderer.WalkedNodes(), kScreenful);
    }
}

// Each change shows in the frame it is made, as a renderer new to the list draws it.
TEST_F(ListDrawTest, ChangesShowInTheFrameTheyAreMade) {
    Scroll().anchorOffset.y = 1920 + TopAt(1000);
    rt.Step();
    auto badge = [&](int i) -> Rect& {
        return RectOf(items[static_cast<std::size_t>(i)]->Child(0));
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a view inside an item on screen recoloured",
         [&] {
             items[1001]->Child(0).GetComponent<ui::Image>()->color = {0, 1, 0, 1};
         }},
        {"a view inside an item on screen turned",
         [&] {
             badge(1002).localRotation = {0, 0, 40};
         }},
        {"a view inside an item on screen moved",
         [&] {
             badge(1000).anchorOffset = {600, 100};
         }},
        {"an item on screen hidden", [&] { items[1001]->SetActive(false); }},
        {"an item on screen grown, those below pushed down",
         [&] { items[1000]->GetComponent<LayoutElement>()->preferredHeight = 900; }},
        {"an item just below the screen turned into view",
         [&] {
             Rect& r = RectOf(*items[FirstBelow()]);
             r.localRotation = {0, 0, 90};
             r.localScale = {2, 1, 1};
         }},
        {"an item far away scaled into view",
         [&] {
             RectOf(*items[980]).localScale = {1, 80, 1};
         }},
        {"the far item scaled back",
         [&] {
             RectOf(*items[980]).localScale = {1, 1, 1};
         }},
        {"an item far away moved to the top", [&] { items[2500]->SetSiblingIndex(1000); }},
        {"an item on screen destroyed", [&] { items[1002]->Destroy(); }},
        {"an item hidden before shown again", [&] { items[1001]->SetActive(true); }},
        {"an item added at the end, the list scrolled to it",
         [&] {
             Node& added = AddItem(kItems);
             added.GetComponent<ui::Image>()->color = {1, 1, 0, 1};
             Scroll().anchorOffset.y = 1920 + TopAt(kItems - 1);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        rt.Step();
        EXPECT_TRUE(renderer.Painted());
        EXPECT_TRUE(SameAsFresh());
    }
}

// What changed in an item while it was away shows as soon as it is scrolled into view.
TEST_F(ListDrawTest, AnItemChangedAwayShowsOnceScrolledIntoView) {
    items[2000]->Child(0).GetComponent<ui::Image>()->color = {0, 0, 0, 1};
    RectOf(items[2000]->Child(0)).anchorOffset = {500, 20};
    items[2000]->GetComponent<ui::Image>()->color = {0.2f, 0.9f, 0.2f, 1};
    rt.Step();
    Scroll().anchorOffset.y = 1920 + TopAt(2000) - 200;
    rt.Step();
    EXPECT_TRUE(SameAsFresh());
    EXPECT_LT(renderer.WalkedNodes(), kScreenful);
}

}  // namespace
}  // namespace uitest
