/*
 * Drives the reusable list, loading and animation components in a live Runtime with a canvas, as a
 * user or a screen would. Each test builds its nodes under the shared canvas, sets the component's
 * references, then feeds it calls, pointer input or time and reads the visible state back. Frames
 * matter throughout: animations and drags advance only when the runtime is stepped. Screen size
 * and preferences are set through static calls, so what a test changes there has to be put back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "engine/PreferencesMemory.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UiSystem.h"
#include "shell/ui/Animations.h"
#include "shell/ui/MyExtensions.h"
#include "shell/ui/RandomLoadings.h"
#include "shell/ui/ScrollListPullReloader.h"
#include "shell/ui/ScrollSelectionManager.h"
#include "shell/ui/ScrollSizeableElements.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak {
namespace {

using namespace engine;
using namespace engine::ui;

// Each test gets a fresh Runtime and canvas, since the framework builds a new fixture object per
// test. The screen size outlives the Runtime, so the destructor resets it; otherwise the 720-wide
// screen of the bullet test would leak into the next one.
struct UiScene : ::testing::Test {
    Runtime rt;
    Node* canvas = nullptr;
    UiScene() {
        Log::SetConsole(false);
        canvas = &rt.CreateHiddenNode("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~UiScene() override { Screen::Reset(); }
};

using ReusableComponents = UiScene;

TEST_F(ReusableComponents, ScorePickerStylesTheChosenAndTheCurrentPage) {
    Node& view = canvas->AddChild("Picker");
    RectOf(view).extraSize = {200, 100};
    auto& snap = view.AddComponent<PagedSnapView>();
    snap.horizontal = false;
    snap.vertical = true;
    Node& content = view.AddChild("Content");
    snap.content = Ref(RectOf(content));
    std::vector<Node*> entries;
    for (int i = 0; i < 10; ++i) {
        Node& e = content.AddChild("Entry" + std::to_string(i));
        e.AddChild("Label").AddComponent<Text>().SetText(std::to_string(i));
        entries.push_back(&e);
    }
    auto& picker = view.AddComponent<ScrollSizeableMainGoalElements>();
    picker.scrollSnap = Ref(snap);
    picker.SetupThisSizeable(entries);
    // The entries went in labelled 0 to 9, yet text 0 reads 9: the picker numbers its texts
    // against the order it was given.
    EXPECT_EQ(picker.elementsTexts[0]->GetText(), "9");

    // Choosing 3 and then 5 makes entry 3 pass through the chosen style, so the checks on it prove
    // that size, weight, colour and outline are all taken back.
    picker.SetSelectedResult(3);
    picker.SetSelectedResult(5);
    rt.Step();
    Text& three = *picker.elementsTexts[3];
    Text& five = *picker.elementsTexts[5];
    EXPECT_EQ(three.color, Color::White());
    EXPECT_EQ(three.fontSize, 60);
    EXPECT_FALSE(three.Bold());
    EXPECT_EQ(three.GetComponent<Outline>(), nullptr);
    EXPECT_EQ(five.color, *TextFormat::ParseHtmlColor("#E99632"));
    EXPECT_EQ(five.fontSize, 70);
    EXPECT_TRUE(five.Bold());
    ASSERT_NE(five.GetComponent<Outline>(), nullptr);
    EXPECT_EQ(five.GetComponent<Outline>()->outlineOffset, (Vec2{3, -3}));

    picker.SetSelectedResult(10);  // no such page: nothing moves
    EXPECT_EQ(picker.currentSelection, 5);
    EXPECT_TRUE(Log::Contains("no page 10"));
}

TEST_F(ReusableComponents, BulletSpacingByScreenWidth) {
    struct Case {
        int width;
        float spacing;
    };
    // With a reference width of 1000 and a base spacing of 10, widths from 1000 up keep 10. Below
    // that the spacing is 30 down to and including 500, and 60 from 499 on.
    for (Case c : {Case{1080, 10}, Case{1000, 10}, Case{720, 30}, Case{500, 30}, Case{499, 60},
                   Case{480, 60}})
        EXPECT_EQ(ScrollSelectionManager::SpacingFor(c.width, 1000, 10), c.spacing) << c.width;

    Node& bar = canvas->AddChild("Bullets");
    auto& layout = bar.AddComponent<HorizontalLayout>();
    auto& manager = bar.AddComponent<ScrollSelectionManager>();
    manager.listParent = Ref(layout);
    // The manager makes its bullets through this callback: it passes in the parent and gets back a
    // node that carries the button controller.
    manager.scrollSelectionOption = [](Node& parent) -> Node& {
        Node& b = parent.AddChild("Bullet");
        b.AddComponent<ScrollSelectionButtonController>().selectedImage = Ref(b.AddChild("Marked"));
        return b;
    };
    manager.SetItemAsActive(2);  // before any setup: ignored
    EXPECT_EQ(manager.Current(), nullptr);
    // The size has to be set before SetupOptions, which picks the spacing; 720 falls in the middle
    // band and gives 30.
    Screen::SetSize(720, 1280);
    manager.SetupOptions(4);
    EXPECT_EQ(layout.spacing, 30);
    ASSERT_EQ(manager.Bullets().size(), 4u);
    manager.SetItemAsActive(2);
    EXPECT_EQ(manager.Current()->Index, 2);
    EXPECT_FALSE(manager.Bullets()[0]->selectedImage->ActiveSelf());
    EXPECT_TRUE(manager.Bullets()[2]->selectedImage->ActiveSelf());
}

TEST_F(ReusableComponents, PullToRefreshFillsRaisesOnceAndHidesAfterTheYield) {
    Node& viewport = canvas->AddChild("List");
    Rect& vr = RectOf(viewport);
    // Anchor and pivot at the origin make the viewport cover 0 to 1000 on both axes, so a pointer
    // at (500, 500) lands in its middle.
    vr.SetAnchor({0, 0});
    vr.pivot = {0, 0};
    vr.extraSize = {1000, 1000};
    viewport.AddComponent<ui::Image>();
    auto& scroll = viewport.AddComponent<ScrollView>();
    Node& content = viewport.AddChild("Content");
    Rect& cr = RectOf(content);
    // Pinned to the top edge with its pivot there, the content rests at offset 0, and pulling it
    // down makes anchorOffset.y negative.
    cr.SetAnchors({0, 1}, {1, 1});
    cr.pivot = {0.5f, 1};
    cr.extraSize = {0, 3000};
    scroll.content = Ref(cr);
    Node& indicator = content.AddChild("Pull");
    RectOf(indicator).extraSize = {200, 150};
    auto& element = indicator.AddComponent<LayoutElement>();
    auto& ring = indicator.AddChild("Ring").AddComponent<ui::Image>();
    auto& spin = ring.GetNode().AddComponent<RecordingAnimator>();
    content.AddChild("Row");

    auto& pull = viewport.AddComponent<ScrollListPullReloader>();
    pull.scrollToReload = Ref(scroll);
    pull.PullReloadRect = Ref(RectOf(indicator));
    pull.PullReloadLayoutElement = Ref(element);
    pull.loadRingImage = Ref(ring);
    pull.loadRingAnim = Ref<AnimatorBase>(spin);
    // The component was enabled when added, before its references were set. Switching it off and
    // on runs its enable step again with everything wired.
    pull.SetEnabled(false);
    pull.SetEnabled(true);
    // While idle the indicator takes no room in the list and stays the first child, above the
    // rows.
    EXPECT_TRUE(element.ignoreLayout);
    EXPECT_EQ(indicator.SiblingIndex(), 0u);
    EXPECT_FALSE(spin.Enabled());

    int raised = 0;
    std::function<void()> finish;
    // The handler keeps the completion callback instead of calling it, so the test decides how
    // long the reload lasts.
    pull.OnReloadPull.Add([&](std::function<void()> done) {
        ++raised;
        finish = std::move(done);
    });
    UiSystem& ui = UiSystem::Of(rt);
    // Drags down by dy in ten moves, one frame each, so that the scroll view sees a gradual drag.
    // With release false the pointer stays down and the half-pulled state can be inspected.
    auto pullBy = [&](float dy, bool release) {
        ui.PointerDown({500, 500});
        rt.Step();
        for (int i = 1; i <= 10; ++i) {
            ui.PointerMove({500, 500 - dy * i / 10});
            rt.Step();
        }
        if (release) {
            ui.PointerUp({500, 500 - dy});
            rt.Step();
        }
    };
    // A short pull fills the ring part-way and does nothing when let go.
    pullBy(100, false);
    float partial = ring.Fill();
    EXPECT_GT(partial, 0.1f);
    EXPECT_LT(partial, 1);
    // The fill is the distance the content has actually moved over the indicator's height of 150,
    // so an offset of -60 would give 0.4. It is measured on the content and not on the pointer.
    EXPECT_NEAR(partial, -cr.anchorOffset.y / 150, 1e-3);
    ui.PointerUp({500, 400});
    rt.RunFor(1);
    EXPECT_EQ(raised, 0);

    pullBy(1200, true);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(pull.Updating());
    // During a reload the indicator joins the layout and holds its own space at the top of the
    // list.
    EXPECT_FALSE(element.ignoreLayout);
    EXPECT_TRUE(spin.Enabled());
    EXPECT_EQ(ring.Fill(), 1);
    rt.RunFor(1);
    pullBy(1200, true);  // again while reloading
    EXPECT_EQ(raised, 1);

    finish();
    // The indicator stays for about a second after completion: still updating at 0.9 s, back to
    // idle by 1.1 s.
    rt.RunFor(0.9);
    EXPECT_TRUE(pull.Updating());
    rt.RunFor(0.2);
    EXPECT_FALSE(pull.Updating());
    EXPECT_TRUE(element.ignoreLayout);
    EXPECT_EQ(ring.Fill(), 0);
    EXPECT_FALSE(spin.Enabled());
}

TEST_F(ReusableComponents, RandomLoadingsBySportAndByIndex) {
    auto prefs = std::make_shared<PreferencesMemory>();
    Preferences::SetCurrent(prefs);
    Node& panel = canvas->AddChild("Loadings");
    // Kept inactive while the views are added, because activation picks a random view, and that
    // should happen only once the list is filled.
    panel.SetActive(false);
    auto& loadings = panel.AddComponent<RandomLoadings>();
    for (int i = 0; i < 2; ++i)
        loadings.loadings.push_back(Ref(panel.AddChild("View" + std::to_string(i))));
    // One digit per view, 1 for active, so a single comparison also catches two views shown at
    // once.
    auto shown = [&] {
        std::string s;
        for (auto& l : loadings.loadings) s += l->ActiveSelf() ? "1" : "0";
        return s;
    };
    struct Case {
        const char* key;
        const char* shown;
        bool error;
    };
    // The first two keys select views 0 and 1. MMA maps to an index past the two views and falls
    // back to view 0 with the logged message; Tenis is not known and also ends at view 0, but with
    // a different message.
    for (Case c : {Case{"Futebol", "10", false}, Case{"BASQUETE", "01", false},
                   Case{"MMA", "10", true}, Case{"Tenis", "10", false}}) {
        Log::ClearRing();
        Entities::Sport sport;
        sport.SetNameKey(std::string(c.key));
        loadings.SetLoading(sport);
        EXPECT_EQ(shown(), c.shown) << c.key;
        EXPECT_EQ(Log::Contains("Array lenght is only 2.\nUsing index 0 to not break the app."),
                  c.error)
            << c.key;
    }
    // Works only because Tenis is the last case: the log is cleared at the start of each round, so
    // its message is still there.
    EXPECT_TRUE(Log::Contains("Sport not found.\nUsing index 0 to not break the app."));

    MyExtensions::Seed(7);
    panel.SetActive(true);  // a random view, stored
    // The default of -1 is no valid index, so the assertion fails if nothing was stored. Either
    // view is accepted; what counts is that the stored index and the visible view agree.
    int index = prefs->GetInt("lastLoadingIndex", -1);
    ASSERT_GE(index, 0);
    EXPECT_EQ(shown(), index == 0 ? "10" : "01");
    Preferences::SetCurrent(nullptr);
}

TEST_F(ReusableComponents, GradientControllerWorksOnItsOwnMaterialCopy) {
    auto shared = std::make_shared<Material>("Gradient");
    shared->SetFloat("_GradientLerp", 0.7f);
    Node& a = canvas->AddChild("A");
    a.AddComponent<ui::Image>().SetSharedMaterial(shared);
    auto& gradient = a.AddComponent<UIGradientController>();
    EXPECT_EQ(gradient.GradientLerp(), 0);
    gradient.SetSaturation(0);
    gradient.SetTint(Color::Red());
    // The controller reads 0 while the shared material holds 0.7, and its writes reach neither the
    // old value nor add a new one there. Other images using the shared material stay as they were.
    EXPECT_EQ(shared->GetFloat("_GradientLerp"), 0.7f);
    EXPECT_FALSE(shared->HasFloat("_SaturationLerp"));
    EXPECT_TRUE(gradient.Picture()->HasOwnMaterial());
    EXPECT_EQ(gradient.Tint(), Color::Red());
}

TEST_F(ReusableComponents, AnimateOutlineRemovesItselfWithoutAnOutline) {
    Node& plain = canvas->AddChild("Plain");
    plain.AddComponent<Text>();
    auto& animate = plain.AddComponent<AnimateOutline>();
    Ref<Component> ref(animate);
    EXPECT_FALSE(ref);  // destroyed from its own enable hook, freed at the frame's end
    rt.Step();

    Node& outlined = canvas->AddChild("Outlined");
    outlined.AddComponent<Text>();
    auto& outline = outlined.AddComponent<Outline>();
    outlined.AddComponent<AnimateOutline>();
    rt.Step();  // Start
    // One second takes the alpha to its low end of 0.25 and the next brings it back to 0.6, so a
    // full loop lasts two seconds.
    rt.RunFor(1);
    EXPECT_NEAR(outline.outlineColor.a, 0.25f, 0.02f);
    rt.RunFor(1);
    EXPECT_NEAR(outline.outlineColor.a, 0.6f, 0.02f);
}

// Over three loops, frame by frame: the value reaches both ends and never
// moves more in one frame than easing allows (a loop restarting from the
// value first read jumps back by a whole swing).
TEST_F(ReusableComponents, PulsesEaseBetweenTheirEndsWithoutAJumpAtTheLoop) {
    struct Pulse {
        const char* name;
        // Sets up the node and returns a reader for the animated value. The reader holds
        // references into the node, so it must not be called after the node is destroyed.
        std::function<std::function<float()>(Node&)> make;
        float low, high;
    };
    const Pulse pulses[] = {
        {"scale",
         [](Node& n) {
             // Starts halfway between the ends; a pulse that took an end from the value it found
             // would never cover the full range from 1 to 1.1.
             RectOf(n).localScale = {1.05f, 1.05f, 1.05f};
             n.AddComponent<AnimateScale>();
             return std::function<float()>([&n] { return RectOf(n).localScale.x; });
         },
         1, 1.1f},
        {"scale, reversed",
         [](Node& n) {
             // Set after the component is added but before the first step.
             n.AddComponent<AnimateScale>()._isReverse = true;
             return std::function<float()>([&n] { return RectOf(n).localScale.x; });
         },
         1, 1.1f},
        {"outline",
         [](Node& n) {
             n.AddComponent<Text>();
             auto& outline = n.AddComponent<Outline>();
             outline.outlineColor.a = 0.45f;
             n.AddComponent<AnimateOutline>();
             return std::function<float()>([&outline] { return outline.outlineColor.a; });
         },
         0.25f, 0.6f},
    };
    for (const Pulse& p : pulses) {
        SCOPED_TRACE(p.name);
        Node& node = canvas->AddChild(p.name);
        auto value = p.make(node);
        rt.Step();
        float last = value(), low = last, high = last, biggestStep = 0;
        // 180 frames of 1/30 s make six seconds, three loops of two seconds each.
        for (int frame = 0; frame < 180; ++frame) {
            rt.Step(1.0 / 30);
            float now = value();
            biggestStep = std::max(biggestStep, std::fabs(now - last));
            low = std::min(low, now);
            high = std::max(high, now);
            last = now;
        }
        EXPECT_NEAR(low, p.low, 0.005f);
        EXPECT_NEAR(high, p.high, 0.005f);
        // A quarter of the swing is 0.025 for the scale and 0.0875 for the outline. A smooth pulse
        // stays well below that per frame, while a jump from one end to the other is four times
        // the limit.
        EXPECT_LT(biggestStep, (p.high - p.low) / 4);
        // Destruction completes with the step, so the next pulse starts without the previous node
        // still animating.
        Destroy(&node);
        rt.Step();
    }
}

}  // namespace
}  // namespace Vornak
