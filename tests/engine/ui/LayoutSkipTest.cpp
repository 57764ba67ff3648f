// The layout pass runs only the layouts whose inputs changed: after any change
// to what it reads, a settled tree must end where a fresh tree with the same
// change does, and a settled frame measures nothing.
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
    HorizontalLayout* row;  // a layout inside the list's
    Text* rowText;
    Node* spare;  // beside the list, to move into it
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
    Node& row = list.AddChild("Row");
    t.row = &row.AddComponent<HorizontalLayout>();
    t.row->childControlWidth = t.row->childControlHeight = true;
    t.row->childForceExpandWidth = false;
    t.rowText = &row.AddChild("Name").AddComponent<Text>();
    t.rowText->SetText("Name");
    row.AddChild("Score").AddComponent<Text>().SetText("3");
    t.spare = &UiFixture::Place(t.panel->GetNode(), "Spare", {0, 0}, {70, 70}).GetNode();
    return t;
}

void AddRects(Node& list, std::vector<Bounds>& out) {
    // Only the children that take part: the rest keep whatever rect they had.
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        Rect* r = FindRect(list.Child(i));
        bool ignored =
            r && r->layoutElement && r->layoutElement->ignoreLayout && r->layoutElement->Enabled();
        if (r && list.Child(i).ActiveSelf() && !ignored) out.push_back(r->WorldRect());
    }
}

std::vector<Bounds> Rects(const Tree& t) {
    std::vector<Bounds> out{t.list->WorldRect()};
    AddRects(t.list->GetNode(), out);
    // Without its layout the row's children keep whatever rects they had too.
    if (t.row->Enabled()) AddRects(t.row->GetNode(), out);
    return out;
}

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
    std::function<void()> undo = [] {};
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
        {"text in an inner layout", [](Tree& t) { t.rowText->SetText(std::string(30, 'n')); }},
        {"inner layout's settings", [](Tree& t) { t.row->padding.left = 25; }},
        {"inner layout disabled", [](Tree& t) { t.row->SetEnabled(false); }},
        {"child destroyed", [](Tree& t) { t.box->GetNode().Destroy(); }},
        {"child moved away", [](Tree& t) { t.tail->SetParent(&t.panel->GetNode()); }},
        {"child moved in", [](Tree& t) { t.spare->SetParent(&t.list->GetNode()); }},
        {"child pivot",
         [](Tree& t) {
             FindRect(*t.tail)->pivot = {0, 0};
         }},
        {"layout's own anchors", [](Tree& t) { t.list->highAnchor.x = 0.5f; }},
        {"measurer",
         [](Tree&) {
             Text::SetMeasurer([](const Text& text, float) {
                 return Vec2{10.f * static_cast<float>(text.GetText().size()), 64};
             });
         },
         [] { Text::SetMeasurer(nullptr); }},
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
            auto rects = Rects(t);
            change.undo();
            return rects;
        };
        EXPECT_EQ(run(true), run(false));
    }
}

// What the pass costs shows in what it measures: texts are measured only by
// the layouts that run.
TEST(LayoutSkip, ASettledFrameMeasuresNothingAndAChangedTextOnlyItsOwnTree) {
    int measured = 0;
    Text::SetMeasurer([&](const Text& text, float) {
        ++measured;
        return Vec2{20.f * static_cast<float>(text.GetText().size()), 48};
    });
    // Texts measured in the frames after one text changes, with `others`
    // untouched trees beside its own.
    auto measuredAfterChange = [&](int others) {
        Runtime rt;
        Node& canvas = rt.CreateHiddenNode("Canvas");
        canvas.AddComponent<Canvas>();
        Tree t = Build(canvas);
        for (int i = 0; i < others; ++i) Build(canvas);
        for (int i = 0; i < 3; ++i) rt.Step();
        measured = 0;
        rt.Step();
        EXPECT_EQ(measured, 0) << "a settled frame";
        t.rowText->SetText("A longer name");
        rt.Step();
        rt.Step();
        return measured;
    };
    int alone = measuredAfterChange(0);
    EXPECT_GT(alone, 0);
    EXPECT_EQ(measuredAfterChange(5), alone);
    Text::SetMeasurer(nullptr);
}

}  // namespace
}  // namespace uitest
