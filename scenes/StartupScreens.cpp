#include "scenes/StartupScreens.h"

#include "accounts/LoadingHandler.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "scenes/kit/Kit.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/LanguageManager.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/OfflineRoute.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;

namespace {

// The app's name and mark, in the same place on both screens.
void Brand(const Kit& kit, engine::Node& screen) {
    ui::RectOf(kit.Mark(screen, "Mark", 220)).anchorOffset = {0, 400};
    kit.Write(Kit::Centred(screen, "Title", 960, 120, 200), TextRole::Display, "VORNAK",
              Ink::Primary);
}

}  // namespace

void AddStartupScreens(engine::Node& screens) {
    Kit kit = Kit::Of(screens);
    auto& loading = screens.AddChild("LoadingRouter");
    auto& router = loading.AddComponent<LoadingRouter>();
    auto& handlerNode = loading.AddChild("LoadingHandler");
    auto& handler = handlerNode.AddComponent<LoadingHandler>();
    router.LoadingHandler = &handler;
    auto& offlineNode = screens.AddChild("OfflineRoute");
    auto& offline = offlineNode.AddComponent<OfflineRoute>();

    // The screens' look, on a canvas of their own under the popups and the overlay.
    engine::Node& canvasNode = Kit::Canvas(screens, "StartupCanvas", 10);

    engine::Node& loadingScreen = canvasNode.AddChild("Loading");
    router.Loading = &kit.Screen(loadingScreen);
    Brand(kit, loadingScreen);
    engine::Node& panel = Kit::Stretched(loadingScreen, "Panel");
    auto& panelGroup = panel.AddComponent<ui::Group>();
    panelGroup.alpha = 0;
    panelGroup.SetTakesInput(false);
    handler.LoadingCanvas = &panelGroup;
    ui::RectOf(kit.Spinner(panel, "Spinner", 96)).anchorOffset = {0, -160};
    handler.LoadingText = &kit.Write(Kit::Centred(panel, "Message", 960, 60, -280), TextRole::Body,
                                     "", Ink::Secondary);

    engine::Node& offlineScreen = canvasNode.AddChild("Offline");
    offline._offlineCanvas = &kit.Screen(offlineScreen);
    Brand(kit, offlineScreen);
    engine::Node& card = kit.Card(offlineScreen, "Card", 984, 380);
    ui::RectOf(card).anchorOffset = {0, -190};
    kit.Icon(Kit::Band(card, "Icon", 40, 80), "wifi_off", Look::kIcon, Ink::Accent);
    kit.Write(Kit::Band(card, "Header", 132, 60, Look::kCardPadding), TextRole::Headline,
              LanguageManager::GetLocalTranslation("NoConnectionHeader"));
    kit.Write(Kit::Band(card, "Message", 212, 136, Look::kCardPadding), TextRole::Body,
              LanguageManager::GetLocalTranslation("NoConnectionBody"), Ink::Secondary,
              ui::Align::Top);
}

void AddStartupServices(engine::Scene& scene) {
    scene.Add("ErrorLogger").AddComponent<ErrorLogger>();
}

}  // namespace Vornak::Scenes
