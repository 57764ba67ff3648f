#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/devices/Services.h"
#include "scenes/Scenes.h"
#include "shell/core/RouterManager.h"

namespace Vornak {
namespace {

// Every route's screen comes from the scene, never from a hidden stand-in made
// because the scene lacked it, and no screen object exists twice.
TEST(MainScene, EveryRouteHasItsOwnScreenInTheScene) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    Scenes::RegisterAll(runtime.Scenes());
    runtime.Scenes().Load(Scenes::kMain);
    auto routers = runtime.FindAll<RouterManager>(true);
    ASSERT_EQ(routers.size(), 1u);
    RouterManager& router = *routers[0];
    EXPECT_EQ(router.AvailableRoutes.size(), 33u);
    std::map<IRouteable*, std::string> owners;
    for (auto& [path, screen] : router.AvailableRoutes) {
        ASSERT_TRUE(screen) << path;
        auto* component = dynamic_cast<engine::Component*>(screen.Get());
        ASSERT_NE(component, nullptr) << path;
        EXPECT_FALSE(component->GetNode().Hidden()) << path << " has no screen in the scene";
        auto [it, fresh] = owners.emplace(screen.Get(), path);
        EXPECT_TRUE(fresh) << path << " shares its screen with " << it->second;
    }
    EXPECT_TRUE(router.IsCurrentRoute("/loading"));
    EXPECT_FALSE(engine::Log::Contains("There is more than one"));
}

// The music source carries the project's own clip, ready to loop; the settings
// start it.
TEST(MainScene, TheMusicSourceHasTheAppsOwnClip) {
    engine::Log::SetConsole(false);
    auto audio = std::make_shared<engine::RecordingAudio>();
    engine::Services::SetAudio(audio);
    {
        engine::Runtime runtime;
        Scenes::RegisterAll(runtime.Scenes());
        runtime.Scenes().Load(Scenes::kMain);
        EXPECT_EQ(audio->Music().filename(), "theme.wav");
        EXPECT_TRUE(std::filesystem::is_regular_file(audio->Music())) << audio->Music();
        EXPECT_TRUE(audio->MusicLoops());
        EXPECT_EQ(audio->MusicStarts(), 0);
    }
    engine::Services::Reset();
}

}  // namespace
}  // namespace Vornak
