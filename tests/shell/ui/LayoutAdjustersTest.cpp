/*
 * Exercises the small layout and utility components of the shell, partly through their static
 * functions on plain numbers and partly on nodes built in a Runtime. The static checks need no
 * scene. The node-based ones wire the component's fields by hand, trigger it, and step the runtime
 * wherever the result arrives on a later frame. Log, clipboard and shuffle seed are reached
 * through static calls, so their state does not belong to one Runtime.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/devices/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/UiSystem.h"
#include "shell/ui/LayoutAdjusters.h"
#include "shell/ui/MyExtensions.h"
#include "shell/ui/SmallComponents.h"

namespace Vornak {
namespace {

using namespace engine;
using namespace engine::ui;

TEST(LayoutAdjusters, ScrollResolutionByScreenSize) {
    struct Case {
        int w, h;
        float x;
    };
    // 1440x2560 and 1080x1920 are both 9:16 and both expect 550, so the result follows the shape
    // of the screen and not its pixel count.
    for (Case c : {Case{1125, 2436, 242}, Case{1440, 2560, 550}, Case{1440, 2960, 311},
                   Case{1536, 2048, 1200}, Case{2048, 2732, 1215}, Case{1080, 1920, 550},
                   Case{720, 1440, 386.283f}})
        EXPECT_NEAR(ScrollResolutionAdjuster::XFor(c.w, c.h), c.x, 0.01) << c.w << "x" << c.h;
}

TEST(LayoutAdjusters, GridAdjusterAddsAColumnPast1080) {
    Runtime rt;
    Node& n = rt.CreateHiddenNode("Grid");
    Rect& r = RectOf(n);
    auto& grid = n.AddComponent<GridLayout>();
    grid.spacing = {10, 10};
    auto& adjust = n.AddComponent<GridAdjuster>();
    adjust.trans = Ref(r);
    adjust.grid = Ref(grid);
    struct Case {
        float width;
        float cell;
    };
    // The expected cells count one spacing per column. Width 1200 gives (1200 - 4 * 10) / 4 = 290,
    // 900 gives (900 - 3 * 10) / 3 = 290, and 1080 still has three columns, (1080 - 30) / 3 = 350.
    // Running 900 after 1200 on the same adjuster also shows that the fourth column goes away
    // again.
    for (Case c : {Case{1200, 290}, Case{900, 290}, Case{1080, 350}}) {
        r.extraSize.x = c.width;
        adjust.Adjust();
        EXPECT_FLOAT_EQ(grid.cellSize.x, c.cell) << c.width;
        EXPECT_FLOAT_EQ(grid.cellSize.y, c.cell);
    }
}

TEST(LayoutAdjusters, FrustomCullingHidesWhatLeavesTheScreen) {
    // The position is the middle of the element: at -50 with size 100 its far edge lies exactly on
    // 0, and at 1970 its near edge lies exactly on 1920. Touching the border still counts as
    // visible; a tenth further does not.
    EXPECT_TRUE(ManualFrustomCulling::Visible(-50, 100, 1920));
    EXPECT_FALSE(ManualFrustomCulling::Visible(-50.1f, 100, 1920));
    EXPECT_TRUE(ManualFrustomCulling::Visible(1970, 100, 1920));
    EXPECT_FALSE(ManualFrustomCulling::Visible(1970.1f, 100, 1920));

    Runtime rt;
    Log::SetConsole(false);
    rt.Scenes().Register("T", [](Scene& s) {
        Node& canvas = s.Add("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 2; ++i) {
            Node& e = canvas.AddChild("Entry" + std::to_string(i));
            e.SetTag("Frustom");
            e.AddComponent<Group>();
            Rect& r = RectOf(e);
            r.SetAnchor({0.5f, 0});
            r.extraSize = {100, 100};
            // The first entry sits well inside the screen and the second beyond its top edge, so
            // one pass has to give two different answers.
            r.anchorOffset = {0, i == 0 ? 500.f : 2100.f};
        }
        canvas.AddComponent<ManualFrustomCulling>();
    });
    rt.Scenes().Load("T");
    auto* culling = rt.FindFirst<ManualFrustomCulling>();
    rt.Step();
    // Collecting the tagged entries is deferred: the list is still empty right after the call and
    // filled after the next step. ToggleEntry has entries to work on only from then.
    culling->GetAllObjectTags();
    EXPECT_TRUE(culling->rectTrans.empty());
    rt.Step();
    ASSERT_EQ(culling->rectTrans.size(), 2u);
    culling->ToggleEntry();
    // Culling shows in the group's alpha, and canvasGroups follows the order in which the entries
    // were created.
    EXPECT_EQ(culling->canvasGroups[0]->alpha, 1);
    EXPECT_EQ(culling->canvasGroups[1]->alpha, 0);
}

TEST(MyExtensionsTest, ConvertToColor) {
    struct Case {
        const char* text;
        Color want;
    };
    // Three, six and eight hex digits and a colour name are accepted. Five digits match no form
    // and yield opaque red instead of an error.
    for (Case c : {Case{"#0F0", {0, 1, 0, 1}}, Case{"#0000FF", {0, 0, 1, 1}},
                   Case{"#FFFFFF00", {1, 1, 1, 0}}, Case{"black", {0, 0, 0, 1}},
                   Case{"#12345", {1, 0, 0, 1}}, Case{"", {1, 0, 0, 1}}})
        EXPECT_EQ(MyExtensions::ConvertToColor(c.text), c.want) << c.text;
}

TEST(MyExtensionsTest, SeededShuffleKeepsTheElements) {
    std::vector<int> one{42};
    MyExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> a(20), b;
    for (int i = 0; i < 20; ++i) a[i] = i;
    b = a;
    // Seeding again before the second shuffle rewinds the generator; without it the second call
    // would carry on from where the first one stopped.
    MyExtensions::Seed(3);
    MyExtensions::Shuffle(a);
    MyExtensions::Seed(3);
    MyExtensions::Shuffle(b);
    EXPECT_EQ(a, b);  // the same seed, the same order
    std::vector<int> sorted = a;
    // Guards against a shuffle that does nothing, which would pass both the equality check and the
    // element check.
    EXPECT_FALSE(std::is_sorted(a.begin(), a.end()));
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
}

TEST(SmallComponentsTest, ToggleMarkerCopyDestroyAndDropdownCancel) {
    Runtime rt;
    Log::SetConsole(false);
    auto clipboard = std::make_shared<MemoryClipboard>();
    Services::SetClipboard(clipboard);
    Node& root = rt.CreateHiddenNode("Root");
    root.AddComponent<Canvas>();

    Node& t = root.AddChild("Toggle");
    auto& toggle = t.AddComponent<Toggle>();
    auto& marker = t.AddChild("Marker").AddComponent<ui::Image>();
    auto& manager = t.AddComponent<ToggleManager>();
    manager.markerImage = Ref(marker);
    // The two sprites are compared by pointer, so they need to be separate objects even though
    // both are blank.
    manager.filledImage = std::make_shared<Sprite>();
    manager.emptyImage = std::make_shared<Sprite>();
    toggle.SetIsOn(true);
    manager.ChangeMarkerImage();
    EXPECT_EQ(marker.sprite, manager.filledImage);
    toggle.SetIsOn(false);
    manager.ChangeMarkerImage();
    EXPECT_EQ(marker.sprite, manager.emptyImage);

    auto& copy = root.AddComponent<CopyText>();
    copy.code = Ref(root.AddChild("Code").AddComponent<Text>());
    copy.code->SetText("AB12CD");
    copy.CopyToClipboard();
    EXPECT_EQ(clipboard->GetText(), "AB12CD");

    Node& box = root.AddChild("Box");
    box.AddChild("A").AddChild("Deep");
    box.AddChild("B");
    box.AddComponent<DestroyAllChildren>();
    // A Ref turns null once its target is destroyed, so this one on a grandchild proves that the
    // whole subtree went and not just the direct children.
    Ref<Node> deep(box.Find("A/Deep"));
    // Deactivating the node is the trigger; the children are counted after a step.
    box.SetActive(false);
    rt.Step();
    EXPECT_EQ(box.ChildCount(), 0u);
    EXPECT_FALSE(deep);

    Node& d = root.AddChild("Dropdown");
    auto& dropdown = d.AddComponent<MyDropdown>();
    RectOf(d).extraSize = {200, 50};
    d.AddComponent<ui::Image>();
    // The dropdown is selected first so that the Escape key has a target; cancelling it switches
    // off its own node.
    UiSystem::Of(rt).Select(&dropdown);
    UiSystem::Of(rt).KeyDown(Key::Escape);
    rt.Step();
    EXPECT_FALSE(d.ActiveSelf());
    // The clipboard was installed through a static call and would otherwise stay in place for
    // later tests.
    Services::Reset();
}

}  // namespace
}  // namespace Vornak
