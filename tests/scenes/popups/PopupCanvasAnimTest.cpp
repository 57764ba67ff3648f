/*
 * Opens and closes the popup canvas and checks how the app behind it gives way and comes back.
 * Activating the canvas fades the app screens out and stops the menu bars from taking input.
 * Closing triggers the animator and gives the screens back at once, but the canvas and its windows
 * are switched off only by the event at the end of the clip.
 */
#include "shell/services/PopupCanvasAnim.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"

namespace Vornak {
namespace {

using ::testing::ElementsAre;
namespace ui = engine::ui;

// An empty component that gives GetWindow a type to look for.
class Window : public engine::Component {};

class PopupCanvasAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        runtime.Scenes().Register("S", [this](engine::Scene& s) {
            screens = &ui::RectOf(s.Add("Screens")).GetNode().AddComponent<ui::Group>();
            bars = &ui::RectOf(s.Add("Bars")).GetNode().AddComponent<ui::Group>();
            engine::Node& canvas = s.Add("MenuPopup");
            // Kept inactive while its references are filled in; the test opens the popup by
            // activating it.
            canvas.SetActive(false);
            // Records the calls and plays no clip, so the test has to fire the end event itself.
            animator = &canvas.AddComponent<ui::RecordingAnimator>();
            anim = &canvas.AddComponent<PopupCanvasAnim>();
            anim->appSceensCanvasGroup = engine::Ref(*screens);
            anim->menuBarsCanvasGroup = engine::Ref(*bars);
            plain = &canvas.AddChild("Plain");
            withWindow = &canvas.AddChild("Profile");
            withWindow->AddComponent<Window>();
            // Only the second window carries the Window component, so the lookup has to pass over
            // the first.
            anim->windows = {engine::Ref(*plain), engine::Ref(*withWindow)};
        });
        runtime.Scenes().Load("S");
    }
    engine::Runtime runtime;
    ui::Group* screens = nullptr;
    ui::Group* bars = nullptr;
    ui::RecordingAnimator* animator = nullptr;
    PopupCanvasAnim* anim = nullptr;
    engine::Node* plain = nullptr;
    engine::Node* withWindow = nullptr;
};

TEST_F(PopupCanvasAnimTest, OpenFadesTheAppOutCloseGivesItBackAndTheClipEndSwitchesTheCanvasOff) {
    anim->GetNode().SetActive(true);
    runtime.RunFor(0.4);
    EXPECT_FLOAT_EQ(screens->alpha, 0);
    EXPECT_FALSE(bars->blocksInput) << "only the popup canvas takes taps";
    EXPECT_EQ(&anim->GetWindow<Window>()->GetNode(), withWindow);

    anim->PopUpCloseAnim();
    EXPECT_THAT(animator->calls, ElementsAre("SetTrigger Close"));
    EXPECT_FLOAT_EQ(screens->alpha, 1) << "at once";
    EXPECT_TRUE(screens->blocksInput);

    animator->FireEvent("DisablePopup");
    EXPECT_FALSE(plain->ActiveSelf());
    EXPECT_FALSE(withWindow->ActiveSelf());
    EXPECT_FALSE(anim->GetNode().ActiveSelf());
    // The canvas is already inactive here, and the menu bars must still reach full alpha.
    runtime.RunFor(0.4);
    EXPECT_FLOAT_EQ(bars->alpha, 1);
}

}  // namespace
}  // namespace Vornak
