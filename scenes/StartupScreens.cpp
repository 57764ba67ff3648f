/*
 * Builds the loading and offline screens and joins them to their routes. The route components sit
 * under the screens node, while the views share one canvas; each route holds a pointer to its
 * view's group. The error logger is added separately, straight to the scene.
 */
#include "scenes/StartupScreens.h"

#include "accounts/LoadingHandler.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "scenes/StatusViews.h"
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
    // The handler's node is a child of the router's, so the plain pointer refers to something in
    // the same subtree.
    router.LoadingHandler = &handler;
    auto& offlineNode = screens.AddChild("OfflineRoute");
    auto& offline = offlineNode.AddComponent<OfflineRoute>();

    // The screens' look, on a canvas of their own under the popups and the overlay.
    engine::Node& canvasNode = Kit::Canvas(screens, "StartupCanvas", 10);

    engine::Node& loadingScreen = canvasNode.AddChild("Loading");
    // The canvas's order of 10 puts both views below the shake canvas, which has 20.
    router.Loading = &kit.Screen(loadingScreen);
    Brand(kit, loadingScreen);
    // The panel gets the same handler as the router, so both work with one loading state.
    LoadingPanel(kit, Kit::Stretched(loadingScreen, "Panel"), handler);

    engine::Node& offlineScreen = canvasNode.AddChild("Offline");
    offline._offlineCanvas = &kit.Screen(offlineScreen);
    Brand(kit, offlineScreen);
    NoConnectionCard(kit, offlineScreen);
}

void AddStartupServices(engine::Scene& scene) {
    scene.Add("ErrorLogger").AddComponent<ErrorLogger>();
}

}  // namespace Vornak::Scenes
