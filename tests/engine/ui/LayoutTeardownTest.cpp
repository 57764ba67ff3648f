#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"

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

}  // namespace
