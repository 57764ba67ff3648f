#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Reloading a scene tears its layout groups down; none may leave a Rect behind
// on a dying node or a registration the next layout pass would read.
TEST(LayoutTeardown, ReloadingASceneWithLayoutGroupsIsClean) {
    Log::SetConsole(false);
    Log::ClearRing();
    Runtime runtime;
    runtime.Scenes().Register("S", [](Scene& s) {
        Node& canvas = s.Add("Canvas");
        canvas.AddComponent<ui::Canvas>();
        Node& row = canvas.AddChild("Row");
        row.AddComponent<ui::HorizontalLayout>();
        row.AddComponent<ui::FitToContent>().horizontalFit = ui::FitToContent::Fit::PreferredSize;
        for (int i = 0; i < 3; ++i)
            ui::RectOf(row.AddChild("Item" + std::to_string(i))).extraSize = {100, 50};
        canvas.AddChild("Column").AddComponent<ui::VerticalLayout>();
    });
    runtime.Scenes().Load("S");
    runtime.RunFrames(2);
    for (int reload = 0; reload < 3; ++reload) {
        runtime.Scenes().LoadScene("S");
        runtime.RunFrames(3);
    }
    EXPECT_FALSE(Log::Contains("Exception in OnDisabled"));
    Node* row = runtime.Find("Canvas/Row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponents<ui::Rect>().size(), 1u);
    EXPECT_FLOAT_EQ(ui::RectOf(*row).extraSize.x, 300.f);
}

// Layouts leave the UI system's list in any order (destroyed, hidden, turned
// off) and come back; those that remain keep laying out when they change.
TEST(LayoutTeardown, LayoutsLeavingAndComingBackInAnyOrderKeepTheRestLayingOut) {
    Log::SetConsole(false);
    Runtime runtime;
    Node& canvas = runtime.CreateHiddenNode("Canvas");
    canvas.AddComponent<ui::Canvas>();
    std::vector<Node*> rows;
    for (int i = 0; i < 6; ++i) {
        Node& row = canvas.AddChild("Row" + std::to_string(i));
        row.AddComponent<ui::HorizontalLayout>();
        row.AddComponent<ui::FitToContent>().horizontalFit = ui::FitToContent::Fit::PreferredSize;
        ui::RectOf(row.AddChild("Item")).extraSize = {100, 50};
        rows.push_back(&row);
    }
    runtime.RunFrames(2);
    rows[0]->Destroy();
    rows[2]->SetActive(false);
    rows[5]->GetComponent<ui::HorizontalLayout>()->SetEnabled(false);
    rows[5]->GetComponent<ui::FitToContent>()->SetEnabled(false);
    runtime.RunFrames(1);
    rows[3]->Destroy();
    rows[2]->SetActive(true);
    runtime.RunFrames(1);
    for (int i : {1, 2, 4}) ui::RectOf(rows[i]->Child(0)).extraSize.x = 150;
    runtime.RunFrames(2);
    for (int i : {1, 2, 4}) EXPECT_FLOAT_EQ(ui::RectOf(*rows[i]).Width(), 150.f) << i;
    // Every layout runs again; none that left may still be listed.
    ui::Text::SetMeasurer(nullptr);
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(ui::RectOf(*rows[5]).Width(), 100.f);
}

}  // namespace
