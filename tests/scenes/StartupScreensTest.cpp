/*
 * Loads the main scene on a bare runtime with preferences held in memory, runs it on, and compares
 * the start-up nodes found by path with what the router holds. Comparing pointers proves that the
 * router drives the very group and text on the screen, not others like them. The preferences are
 * process-wide, so they are set before the scene loads and cleared at the end.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/OfflineRoute.h"

namespace Vornak {
namespace {

// The start-up screens show what their logic holds: the loading screen fades in
// with its step text; the offline screen stays out of the way.
TEST(StartupScreens, TheLoadingScreenShowsItsFadeAndStepText) {
    engine::Log::SetConsole(false);
    engine::Preferences::SetCurrent(std::make_shared<engine::PreferencesMemory>());
    engine::Runtime runtime;
    Scenes::RegisterAll(runtime.Scenes());
    runtime.Scenes().Load(Scenes::kMain);
    runtime.RunFor(1.5);

    auto* loadingGroup =
        runtime.Find("Screens/StartupCanvas/Loading")->GetComponent<engine::ui::Group>();
    auto* message = runtime.Find("Screens/StartupCanvas/Loading/Panel/Message")
                        ->GetComponent<engine::ui::Text>();
    auto* offlineGroup =
        runtime.Find("Screens/StartupCanvas/Offline")->GetComponent<engine::ui::Group>();
    auto* router = runtime.FindFirst<LoadingRouter>();
    // Everything below reads through these pointers, so a missing one ends the test here.
    ASSERT_TRUE(loadingGroup && message && offlineGroup && router);
    EXPECT_GT(loadingGroup->alpha, 0.9f);
    EXPECT_EQ(loadingGroup, router->Loading.Get());
    EXPECT_TRUE(loadingGroup->blocksInput);
    EXPECT_FALSE(message->GetText().empty());
    EXPECT_EQ(message, router->LoadingHandler->LoadingText.Get());
    EXPECT_EQ(offlineGroup->alpha, 0.f);
    EXPECT_FALSE(offlineGroup->blocksInput);
    engine::Preferences::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Vornak
