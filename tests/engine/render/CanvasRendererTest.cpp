#include "engine/render/CanvasRenderer.h"

#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "engine/Routine.h"
#include "engine/Wait.h"

namespace uitest {
namespace {

// Hides a view once the routines waiting for the end of the frame run.
class Changer : public Component {
public:
    Node* hiddenAtEnd = nullptr;
    void OnFrame() override {
        if (!hiddenAtEnd) return;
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
    rt.Step();
    EXPECT_EQ(renderer.DrawnViews(), 2u);  // hidden after this frame was drawn
    rt.Step();
    EXPECT_EQ(renderer.DrawnViews(), 1u);

    renderer.StopDrawing();
    a.SetActive(true);
    rt.Step();
    EXPECT_EQ(renderer.DrawnViews(), 1u);
}

}  // namespace
}  // namespace uitest
