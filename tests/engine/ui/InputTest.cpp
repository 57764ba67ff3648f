/*
 * Drives UI controls with taps, drags and keys and checks what they report. Tests build nodes
 * under the fixture's canvas, then step the runtime so that layout and input take effect before
 * state is read. Listeners write to local counters and lists, which makes the number and order of
 * events part of the check. Coordinates run upwards from the lower left, so a drag to a larger y
 * moves content up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>

#include "UiFixture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Group.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedSnapView.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using InputTest = UiFixture;

// A button at (x, y), 100 x 100, that counts its clicks.
struct Counted {
    Button* button;
    int clicks = 0;
};

TEST_F(InputTest, HitTestingHonoursGroupsMasksAndOverlays) {
    Node& panel = Place(*canvasNode, "Panel", {0, 0}, {1080, 1920}).GetNode();
    auto& group = panel.AddComponent<Group>();
    Picture(panel, "Back", {0, 0}, {500, 500});
    Node& front = Picture(panel, "Front", {100, 100}, {100, 100}).GetNode();
    auto& button = front.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Node& masked = Place(panel, "Masked", {600, 0}, {100, 100}).GetNode();
    masked.AddComponent<ui::Image>();
    masked.AddComponent<Mask>();
    // Three times as wide as its mask: it spans x 600 to 900 but the mask ends at 700. So 650 hits
    // it and 800 hits nothing.
    Node& spill = Picture(masked, "Spill", {0, 0}, {300, 100}).GetNode();

    struct Case {
        Vec2 point;
        const char* hit;
    };
    // Back covers (150, 150) too, but Front is the later sibling and wins. The last point lies
    // inside Panel, which has no picture to hit.
    for (Case c : {Case{{150, 150}, "Front"}, Case{{50, 50}, "Back"}, Case{{650, 50}, "Spill"},
                   Case{{800, 50}, nullptr}, Case{{900, 1800}, nullptr}}) {
        Node* hit = Ui().Raycast(c.point);
        EXPECT_EQ(hit ? hit->Name() : "", c.hit ? c.hit : "") << c.point.x << "," << c.point.y;
    }
    (void)spill;

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    group.interactable = false;  // still hit, no click
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Ui().Raycast({150, 150}), &front);
    group.interactable = true;
    group.blocksInput = false;  // the whole panel lets the pointer through
    EXPECT_EQ(Ui().Raycast({150, 150}), nullptr);
    group.blocksInput = true;

    // A transparent overlay on a later canvas takes every tap.
    Node& overlay = rt.CreateHiddenNode("Overlay");
    overlay.AddComponent<Canvas>().sortOrder = 10;
    auto& shade = Picture(overlay, "Shade", {0, 0}, {1080, 1920});
    shade.color = Color::Clear();
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    std::string error;
    // TapNode reports what covers the node, by path, yet sends the tap all the same, so the count
    // is checked again after a step.
    EXPECT_FALSE(TapNode(front, error));
    EXPECT_EQ(error, "covered by Overlay/Shade");
    rt.Step();  // the tap still went out, to the overlay
    EXPECT_EQ(clicks, 1);
    overlay.SetActive(false);
    EXPECT_TRUE(TapNode(front, error));
    rt.Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, ButtonListenersComeInTwoTiers) {
    auto& button = Picture(*canvasNode, "B", {0, 0}, {100, 100}).GetNode().AddComponent<Button>();
    std::vector<std::string> calls;
    // Outlasts ClearListeners below, which drops the ones added with AddListener.
    button.onClick.AddSceneListener([&] { calls.push_back("scene"); });
    button.onClick.AddListener([&] { calls.push_back("runtime"); });
    // A listener that throws must neither stop the later ones nor let its exception out of the
    // tap.
    button.onClick.AddListener([&] { throw std::runtime_error("boom"); });
    button.onClick.AddListener([&] { calls.push_back("after a failure"); });
    Tap({50, 50});
    EXPECT_THAT(calls, ElementsAre("scene", "runtime", "after a failure"));
    button.onClick.ClearListeners();
    calls.clear();
    Tap({50, 50});
    EXPECT_THAT(calls, ElementsAre("scene"));
    // Released off the button: no click.
    calls.clear();
    Drag({10, 10}, {300, 300});
    EXPECT_TRUE(calls.empty());
}

// Builds a masked 1000 x 1000 view over a row or column of items and keeps the view, its content
// and the drag events for the tests.
struct ScrollFixture : UiFixture {
    ScrollView* view = nullptr;
    Rect* content = nullptr;
    std::vector<std::string> events;

    // V picks the view class, so paged views share this setup. The beforeStart callback runs after
    // content and axes are wired but before the first step, in time for start values and for
    // listeners that must hear the start.
    template <class V = ScrollView>
    V& Build(bool vertical, int items, Vec2 itemSize,
             const std::function<void(V&)>& beforeStart = {}) {
        Node& viewport = Picture(*canvasNode, "View", {0, 0}, {1000, 1000}).GetNode();
        viewport.AddComponent<Mask>();
        auto& v = viewport.AddComponent<V>();
        // FitToContent sets the size along the scrolled axis during the step; the upper left
        // anchor and pivot hold the first item in place meanwhile.
        content = &Place(viewport, "Content", {0, 0}, {1000, 0}, {0, 1}, {0, 1});
        LayoutGroup* layout = nullptr;
        if (vertical)
            layout = &content->GetNode().AddComponent<VerticalLayout>();
        else
            layout = &content->GetNode().AddComponent<HorizontalLayout>();
        // Both classes chosen above must derive from LinearLayout, because this cast is not
        // checked at run time.
        auto* linear = static_cast<LinearLayout*>(layout);
        linear->childForceExpandHeight = linear->childForceExpandWidth = false;
        auto& fit = content->GetNode().AddComponent<FitToContent>();
        (vertical ? fit.verticalFit : fit.horizontalFit) = FitToContent::Fit::PreferredSize;
        for (int i = 0; i < items; ++i)
            Picture(content->GetNode(), "Item" + std::to_string(i), {}, itemSize);
        v.content = Ref(*content);
        v.horizontal = !vertical;
        v.vertical = vertical;
        v.beginDragEvent.Add([this](const PointerEvent&) { events.push_back("begin"); });
        v.endDragEvent.Add([this](const PointerEvent&) { events.push_back("end"); });
        view = &v;
        if (beforeStart) beforeStart(v);
        rt.Step();
        return v;
    }
};

TEST_F(ScrollFixture, DragScrollsWithInertiaAndSpringsBackFromTheEdge) {
    Build(true, 20, {1000, 200});  // 4000 of content in a 1000 view
    int clicks = 0;
    // Child 3 fills y 200 to 400 of the view at first, so the drag below begins on its lower edge.
    content->GetNode().Child(3).AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(content->Height(), 4000);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);

    // Fling upwards: the content follows, then glides on and slows down.
    Drag({500, 200}, {500, 700}, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(clicks, 0);  // the drag began on a button in the list
    float released = content->anchorOffset.y;
    EXPECT_GE(released, 400);  // less the drag threshold
    rt.RunFor(0.2);
    float glided = content->anchorOffset.y;
    EXPECT_GT(glided, released + 50);
    rt.RunFor(6);
    // Compared exactly: inertia has to end in a true zero, and the offset must then stay the same
    // from frame to frame.
    EXPECT_EQ(view->Velocity(), (Vec2{}));
    float rest = content->anchorOffset.y;
    rt.RunFor(0.5);
    EXPECT_EQ(content->anchorOffset.y, rest);
    EXPECT_LT(view->VerticalNormalizedPosition(), 1);

    // Pulled past the top, it stretches less than the pull and springs back.
    view->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchorOffset.y, 0, 0.01);
    Ui().PointerDown({500, 700});
    rt.Step();
    for (int i = 1; i <= 4; ++i) {
        Ui().PointerMove({500, 700.f - 100 * i});
        rt.Step();
    }
    float pulled = content->anchorOffset.y;
    // The pull is 400 downwards, from y 700 to 300. The content must follow, but by less than the
    // pointer moved.
    EXPECT_LT(pulled, -50);
    EXPECT_GT(pulled, -400);
    Ui().PointerUp({500, 300});
    rt.RunFor(1);
    EXPECT_NEAR(content->anchorOffset.y, 0, 1);
}

TEST_F(ScrollFixture, PagedViewSnapsAndReportsEachNewPageOnce) {
    auto& paged = Build<PagedSnapView>(false, 4, {1000, 1000});
    std::vector<int> pages;
    paged.onPageChanged.AddListener([&](int p) { pages.push_back(p); });
    rt.Step();
    EXPECT_EQ(paged.CurrentPage(), 0);
    EXPECT_TRUE(pages.empty());

    // A short swipe left goes to the next page and settles on it.
    Drag({600, 500}, {400, 500}, 4);
    // The swipe covers 200 of a 1000-wide page, so page 0 is still the nearest; the swipe itself
    // has to carry the view on. Page 1 rests at x = -1000.
    rt.RunFor(1);
    EXPECT_EQ(paged.CurrentPage(), 1);
    EXPECT_NEAR(content->anchorOffset.x, -1000, 0.5);
    EXPECT_EQ(pages, (std::vector<int>{1}));

    // A tiny drag falls back onto the same page: no new report.
    Drag({500, 500}, {480, 500}, 2);
    rt.RunFor(1);
    EXPECT_EQ(pages, (std::vector<int>{1}));

    // Code moves it too, animated or at once; a page that does not exist is refused.
    EXPECT_TRUE(paged.GoToPage(3));
    rt.RunFor(1);
    // Without animation the change is reported inside the call, as no frame runs before the check.
    // Pages go from 0 to 3, so 9 adds nothing.
    EXPECT_TRUE(paged.GoToPage(2, false));
    EXPECT_FALSE(paged.GoToPage(9));
    EXPECT_EQ(pages, (std::vector<int>{1, 3, 2}));
}

TEST_F(ScrollFixture, PagedViewStartsSilentlyAndReportsOnlyWhatMovesItAsAPicker) {
    std::vector<int> pages;
    // A picker: the view shows five values, the middle one picked, and its
    // content is padded so the first and the last can be centred too.
    auto& paged = Build<PagedSnapView>(true, 5, {1000, 200}, [&](PagedSnapView& v) {
        // Page i has its centre 400 + 200 x i + 100 below the content's top. Page 0 is centred at
        // 500, mid-view, with no scrolling; page 2, at 900, needs an offset of 400.
        content->GetNode().GetComponent<VerticalLayout>()->padding = Padding{0, 0, 400, 400};
        v.startingPage = 2;
        v.onPageChanged.AddListener([&](int p) { pages.push_back(p); });
    });
    EXPECT_EQ(paged.CurrentPage(), 2);
    EXPECT_TRUE(pages.empty());

    // Something else animating the content (a demonstration) is not a choice.
    float start = content->anchorOffset.y;
    // 350 is nearly two 200-high pages, so a view that judged by position alone would report a
    // change.
    content->anchorOffset.y = start + 350;
    rt.RunFor(1);
    EXPECT_TRUE(pages.empty());
    // Put back so that page 3 fills y 200 to 400 again, where the tap below lands.
    content->anchorOffset.y = start;
    rt.Step();

    // A tap on the page below the centred one settles there and is reported.
    Tap({500, 500 - 200});
    rt.RunFor(1);
    EXPECT_EQ(paged.CurrentPage(), 3);
    EXPECT_EQ(pages, (std::vector<int>{3}));
}

TEST_F(InputTest, DropdownValueAndListEvents) {
    Node& node = Picture(*canvasNode, "Dropdown", {0, 0}, {300, 80}).GetNode();
    auto& caption = node.AddChild("Caption").AddComponent<Text>();
    // Keeps the caption out of hit testing, so a tap on its text lands on the dropdown's own node.
    caption.hitTestable = false;
    Node& list = Place(node, "List", {0, -400}, {300, 400}).GetNode();
    auto& dd = node.AddComponent<Dropdown>();
    dd.captionText = Ref(caption);
    dd.list = Ref(list);
    dd.itemBuilder = [](Node& parent) -> Node& {
        Node& row = parent.AddChild("Row");
        auto& item = row.AddComponent<DropdownItem>();
        item.text = Ref(row.AddChild("Label").AddComponent<Text>());
        row.AddComponent<Button>();
        return row;
    };
    rt.Step();
    std::vector<std::string> events;
    dd.onValueChanged.AddListener([&](int v) { events.push_back("changed " + std::to_string(v)); });
    dd.onCancel.AddListener([&] { events.push_back("cancel"); });

    // Asks for no selection. Adding options then moves the value to the first one and raises that
    // change, the first of the three events below.
    dd.SetValueWithoutNotify(-1);
    dd.AddOptions(std::vector<std::string>{"Red", "Green", "Blue"});
    EXPECT_EQ(dd.Value(), 0);
    EXPECT_EQ(caption.GetText(), "Red");
    dd.SetValue(2);
    dd.SetValue(2);
    dd.SetValue(7);   // clamped: still 2, nothing raised
    dd.SetValue(-1);  // back to 0, raised
    EXPECT_THAT(events, ElementsAre("changed 0", "changed 2", "changed 0"));
    events.clear();

    Tap({150, 40});
    EXPECT_TRUE(dd.IsListShown());
    EXPECT_TRUE(list.ActiveSelf());
    EXPECT_EQ(list.ChildCount(), 3u);
    // Escape raises cancel and no value change; Choose below does the reverse. The events are not
    // cleared in between, so the earlier cancel is still listed at the end.
    Ui().KeyDown(Key::Escape);
    rt.Step();
    EXPECT_FALSE(dd.IsListShown());
    EXPECT_THAT(events, ElementsAre("cancel"));

    dd.Show();
    rt.Step();
    dd.Choose(1);
    EXPECT_FALSE(dd.IsListShown());
    EXPECT_EQ(caption.GetText(), "Green");
    EXPECT_THAT(events, ElementsAre("cancel", "changed 1"));
}

TEST_F(InputTest, InputFieldEventsFromCodeAndFromTheKeyboard) {
    Node& node = Picture(*canvasNode, "Field", {0, 0}, {600, 100}).GetNode();
    auto& label = node.AddChild("Text").AddComponent<Text>();
    auto& hint = node.AddChild("Placeholder").AddComponent<Text>();
    auto& field = node.AddComponent<InputField>();
    field.textComponent = Ref(label);
    field.placeholder = Ref(hint);
    field.characterLimit = 6;
    rt.Step();
    std::vector<std::string> events;
    field.onValueChanged.AddListener(
        [&](const std::string& t) { events.push_back("changed " + t); });
    field.onEndEdit.AddListener([&](const std::string& t) { events.push_back("end " + t); });

    field.SetText("héllo wörld");  // cut at 6 code points
    EXPECT_EQ(field.GetText(), "héllo ");
    field.SetText("héllo ");  // the same: nothing
    // Text set from code raises both events without a step, the change first and then the end.
    EXPECT_THAT(events, ElementsAre("changed héllo ", "end héllo "));
    EXPECT_FALSE(hint.Enabled());
    events.clear();

    field.SetText("");
    EXPECT_TRUE(hint.Enabled());
    field.contentType = ContentType::Pin;
    events.clear();
    std::string error;
    // The Pin type drops the letter. The digits arrive as one change, the label shows an asterisk
    // for each while the events carry the real text, and the field ends up deselected.
    ASSERT_TRUE(TypeInto(node, "12a3", error)) << error;
    rt.Step();
    EXPECT_THAT(events, ElementsAre("changed 123", "end 123"));
    EXPECT_EQ(label.GetText(), "***");
    EXPECT_EQ(Ui().Selected(), nullptr);

    // Backspace while editing; clearing the selection ends the edit.
    events.clear();
    // The tap starts a new edit of 123 and Backspace takes the last digit. ClearSelection raises
    // the end at once, without a step.
    Tap({300, 50});
    Ui().KeyDown(Key::Backspace);
    rt.Step();
    Ui().ClearSelection();
    EXPECT_THAT(events, ElementsAre("changed 12", "end 12"));

    // Not interactable: typing does nothing.
    field.interactable = false;
    events.clear();
    EXPECT_FALSE(TypeInto(node, "9", error) && !events.empty());
    rt.Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, SliderAndToggle) {
    Node& s = Picture(*canvasNode, "Slider", {0, 0}, {1000, 50}).GetNode();
    auto& slider = s.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // 3.4 rounds to 3, 42 is clamped to 10, and the tap at x = 260 of 1000 gives 2.6, which rounds
    // to 3.
    slider.SetValue(3.4f);
    slider.SetValue(42);
    Tap({260, 25});
    EXPECT_EQ(values, (std::vector<float>{3, 10, 3}));

    Node& t = Picture(*canvasNode, "Toggle", {0, 100}, {100, 100}).GetNode();
    auto& mark = t.AddChild("Mark").AddComponent<ui::Image>();
    auto& toggle = t.AddComponent<Toggle>();
    toggle.graphic = Ref<Graphic>(mark);
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    rt.Step();
    EXPECT_FALSE(mark.Enabled());
    Tap({50, 150});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.Enabled());
    // Already on, so this raises nothing; the second tap turns it off. Hence two changes for three
    // actions.
    toggle.SetIsOn(true);
    Tap({50, 150});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace uitest
