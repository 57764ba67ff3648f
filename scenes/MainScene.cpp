/*
 * Builds the main scene's node tree and registers the builders of the main and boot scenes. The
 * main builder sets up analytics and audio, then the startup services and the game manager, and
 * gathers the screens under one shared node. The popups follow, and the router comes after them,
 * receiving that same screens node. The order matters, because the router starts on its first
 * route as soon as it is enabled.
 */
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "scenes/AgePopup.h"
#include "scenes/AuthScreens.h"
#include "scenes/CampaignConsentScreen.h"
#include "scenes/ConsentsScreen.h"
#include "scenes/GameObjects.h"
#include "scenes/HighlightCard.h"
#include "scenes/HomeNeighbours.h"
#include "scenes/HomeScreen.h"
#include "scenes/PodiumScreen.h"
#include "scenes/PopupScene.h"
#include "scenes/ResultReportPopups.h"
#include "scenes/Scenes.h"
#include "scenes/ShakeScreen.h"
#include "scenes/StartupScreens.h"
#include "scenes/TimeShakeScreen.h"
#include "scenes/VoteShakeScreen.h"
#include "scenes/Wiring.h"
#include "scenes/kit/Kit.h"
#include "shell/core/RouterManager.h"
#include "shell/services/AnalyticsManager.h"
#include "shell/services/AudioSingleton.h"

namespace Vornak::Scenes {

void BuildMain(engine::Scene& scene) {
    Kit::Of(scene).Backdrop(scene);
    scene.Add("AnalyticsManager").AddComponent<AnalyticsManager>();
    auto& audioNode = scene.Add("AudioSingleton");
    auto& audio = audioNode.AddComponent<AudioSingleton>();
    auto& music = audioNode.AddChild("BgmSource");
    // The music node starts switched off, and AudioSingleton gets its reference before the clips
    // and the music are loaded.
    music.SetActive(false);
    audio._bgmSource = engine::Ref<engine::Node>(music);
    audio.LoadClips(engine::Paths::AssetsDir() / "sounds");
    audio.LoadMusic(engine::Paths::AssetsDir() / "music" / "theme.wav");
    AddStartupServices(scene);
    AddGameManager(scene);
    auto& screens = scene.Add("Screens");
    AddStartupScreens(screens);
    AddShakeScreen(screens);
    AddTimeShakeScreen(screens);
    AddVoteShakeScreen(screens);
    AddAuthScreens(screens);
    AddHomeScreen(screens);
    AddPodiumScreen(screens);
    AddCampaignConsentScreen(screens);
    AddConsentsScreen(screens);
    AddFullScreenRoute(screens);
    AddNotificationCentre(scene);
    AddResultReportPopups(scene);
    AddAgePopup(scene);
    BuildPopups(scene);
    // Last: its enable enters "/loading", by which time every screen exists.
    auto& router = scene.Add("RouterManager").AddComponent<RouterManager>();
    // Needs the finished screens node, so a new screen has to be added above the router.
    RegisterRoutes(router, screens);
    FillGatewayHooks();
    FillFaces();
}

void RegisterAll(engine::SceneManager& scenes) {
    // Passes the function itself, uncalled.
    scenes.Register(kMain, BuildMain);
    scenes.Register(kBoot, BuildBoot);
}

}  // namespace Vornak::Scenes
