// The layout pass skips frames whose inputs did not change: after any change
// to what it reads, a settled tree must end where a fresh tree with the same
// change does.
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace uitest {
namespace {

struct Tree {
    Rect* panel;
    Rect* list;
    VerticalLayout* layout;
    Text* title;
    LayoutElement* box;
    Node* tail;
};

Tree Build(Node& canvas) {
    Tree t;
    t.panel = &UiFixture::Place(canvas, "Panel", {0, 0}, {500, 1500});
    Node& list = t.panel->GetNode().AddChild("List");
    t.list = &RectOf(list);
    t.list->SetAnchors({0, 1}, {1, 1});
    t.list->pivot = {0.5f, 1};
    t.list->extraSize = {0, 0};
    t.layout = &list.AddComponent<VerticalLayout>();
    t.layout->spacing = 10;
    t.layout->childControlWidth = t.layout->childControlHeight = true;
    t.layout->childForceExpandHeight = false;
    list.AddComponent<FitToContent>().verticalFit = FitToContent::Fit::PreferredSize;
    t.title = &list.AddChild("Title").AddComponent<Text>();
    t.title->SetText("Hello");
    Node& box = list.AddChild("Box");
    box.AddComponent<ui::Image>();
    t.box = &box.AddComponent<LayoutElement>();
    t.box->preferredHeight = 80;
    t.tail = &list.AddChild("Tail");
    t.tail->AddComponent<Text>().SetText("x");
    return t;
}

std::vector<Bounds> Rects(const Tree& t) {
    std::vector<Bounds> out{t.list->WorldRect()};
    Node& list = t.list->GetNode();
    // Only the children that take part: the rest keep whatever rect they had.
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        Rect* r = FindRect(list.Child(i));
        bool ignored =
            r && r->layoutElement && r->layoutElement->ignoreLayout && r->layoutElement->Enabled();
        if (r && list.Child(i).ActiveSelf() && !ignored) out.push_back(r->WorldRect());
    }
    return out;
}

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
};

TEST(LayoutSkip, EveryInputChangeAfterSettlingLaysOutAsAFreshTree) {
    const Change changes[] = {
        {"text that wraps", [](Tree& t) { t.title->SetText(std::string(80, 'w')); }},
        {"font size", [](Tree& t) { t.title->fontSize = 90; }},
        {"preferred height", [](Tree& t) { t.box->preferredHeight = 300; }},
        {"spacing", [](Tree& t) { t.layout->spacing = 55; }},
        {"padding", [](Tree& t) { t.layout->padding.top = 40; }},
        {"order", [](Tree& t) { t.tail->MoveToStart(); }},
        {"child hidden", [](Tree& t) { t.box->GetNode().SetActive(false); }},
        {"child ignored", [](Tree& t) { t.box->ignoreLayout = true; }},
        {"element disabled", [](Tree& t) { t.box->SetEnabled(false); }},
        {"child added",
         [](Tree& t) { t.list->GetNode().AddChild("New").AddComponent<Text>().SetText("new"); }},
        {"child moved by hand",
         [](Tree& t) {
             FindRect(*t.tail)->anchorOffset = {33, -900};
         }},
        {"child resized by hand",
         [](Tree& t) {
             FindRect(*t.tail)->extraSize = {5, 5};
         }},
        {"parent resized", [](Tree& t) { t.panel->extraSize.x = 230; }},
        {"fit off",
         [](Tree& t) {
             t.list->GetNode().GetComponent<FitToContent>()->verticalFit =
                 FitToContent::Fit::MinSize;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Settled over a few frames before the change, or changed before any layout.
        auto run = [&](bool settleFirst) {
            Runtime rt;
            Node& canvas = rt.CreateHiddenNode("Canvas");
            canvas.AddComponent<Canvas>();
            Tree t = Build(canvas);
            for (int i = 0; settleFirst && i < 3; ++i) rt.Step();
            change.apply(t);
            rt.Step();
            rt.Step();
            return Rects(t);
        };
        EXPECT_EQ(run(true), run(false));
    }
}

}  // namespace
}  // namespace uitest
