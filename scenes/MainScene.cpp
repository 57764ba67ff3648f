#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "scenes/PopupScene.h"
#include "scenes/Scenes.h"
#include "scenes/StartupScreens.h"
#include "shell/services/AnalyticsManager.h"
#include "shell/services/AudioSingleton.h"
#include "shell/startup/PlaceholderScreen.h"
#include "shell/startup/RouterManager.h"

namespace Vornak::Scenes {

namespace {

// Screens of subsystems still to come; each is replaced by the real screen.
constexpr const char* kPlaceholderScreens[] = {
    "LanguageScreenRouter",
    "MainLoginController",
    "LoginScreenRoute",
    "SetupNameRoute",
    "RegisterScreenController",
    "NoInternetController",
    "ForgottenPasswordRoute",
    "ChangePasswordRoute",
    "NumberConfirmRoute",
    "CellphoneConfirmationController",
    "MenuManager",
    "HomeScreenManager",
    "QuizMenuPopupManager",
    "LeaguePopup",
    "ShakePopup",
    "EnvelopeAnimHandler",
    "TimeShakeManager",
    "VoteShakeManager",
    "NotificationRoute",
    "QuizRoute",
    "LeagueOptin",
    "LeagueDetailsScreen",
    "PodiumPredictionRoute",
    "CampaignConsentRoute",
    "MyStickersRoute",
    "FullScreenRoute",
    "CouponCanvasRoute",
    "StoreCodeCanvas",
    "LeagueCodeCanvas",
    "ConsentsCanvasRoute",
};

}  // namespace

void BuildMain(engine::Scene& scene) {
    scene.Add("AnalyticsManager").AddComponent<AnalyticsManager>();
    auto& audioNode = scene.Add("AudioSingleton");
    auto& audio = audioNode.AddComponent<AudioSingleton>();
    auto& music = audioNode.AddChild("BgmSource");
    music.SetActive(false);
    audio._bgmSource = engine::Ref<engine::Node>(music);
    audio.LoadClips(engine::Paths::AssetsDir() / "sounds");
    audio.LoadMusic(engine::Paths::AssetsDir() / "music" / "theme.wav");
    AddStartupServices(scene);
    auto& screens = scene.Add("Screens");
    for (const char* name : kPlaceholderScreens)
        screens.AddChild(name).AddComponent<PlaceholderScreen>().Name = name;
    AddStartupScreens(screens);
    BuildPopups(scene);
    // Last: its enable enters "/loading", by which time every screen exists.
    scene.Add("RouterManager").AddComponent<RouterManager>();
}

void RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(kMain, BuildMain);
    scenes.Register(kBoot, BuildBoot);
}

}  // namespace Vornak::Scenes
