/*
 * Builds the authentication flow's canvas: a background group, the node that holds the windows,
 * and a loading panel, added in that order so that later ones lie over earlier ones. The flow
 * manager is given each of these parts. AddAuthFlow returns the windows' node, and AuthWindows
 * finds it again by name.
 */
#include "scenes/AuthFlowScreens.h"

#include "accounts/AuthenticationFlowManager.h"
#include "accounts/LoadingHandler.h"
#include "accounts/NoInternetController.h"
#include "engine/ui/Rect.h"
#include "scenes/StatusViews.h"
#include "scenes/kit/Kit.h"
#include "shell/services/LanguageManager.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;

namespace {

// Both names serve to create the nodes and to find them again, so the two uses must not drift
// apart.
constexpr const char* kCanvasName = "AuthFlowCanvas";
constexpr const char* kWindowsName = "AuthWindows";

void AddNoInternetWindow(const Kit& kit, Node& windows) {
    Node& screen = windows.AddChild("NoInternet");
    screen.AddComponent<Authentication::Controllers::NoInternetController>();
    auto& renderer = screen.AddComponent<NoInternetRenderer>();
    renderer._noInternet = &kit.Screen(screen);

    ui::RectOf(kit.Mark(screen, "Mark", 220)).anchorOffset = {0, 400};
    NoConnectionCard(kit, screen);
}

}  // namespace

Node& AddAuthFlow(Node& screens) {
    Kit kit = Kit::Of(screens);
    auto& manager =
        screens.AddChild("AuthenticationFlowManager").AddComponent<AuthenticationFlowManager>();
    Node& canvas = Kit::Canvas(screens, kCanvasName, 10);

    // Holds nothing drawn: the windows draw their own backgrounds.
    Node& background = Kit::Stretched(canvas, "DefaultBackground");
    auto& backgroundGroup = background.AddComponent<ui::Group>();
    // It stretches over the whole canvas, so it must not take input of its own.
    backgroundGroup.SetTakesInput(false);
    manager.DefaultBackground = &backgroundGroup;

    Node& windows = Kit::Stretched(canvas, kWindowsName);
    // One group over all windows lets the manager act on them together through ContentCanvas.
    auto& content = windows.AddComponent<ui::Group>();
    manager.ContentCanvas = &content;
    AddNoInternetWindow(kit, windows);

    // Over the windows.
    Node& panel = Kit::Stretched(canvas, "AuthLoading");
    auto& handler = panel.AddComponent<LoadingHandler>();
    LoadingPanel(kit, panel, handler);
    manager.LoadingHandler = &handler;
    return windows;
}

// Needs the same node that was passed to AddAuthFlow, because the search starts from its children.
Node* AuthWindows(Node& screens) {
    Node* canvas = screens.FindChild(kCanvasName);
    return canvas ? canvas->FindChild(kWindowsName) : nullptr;
}

}  // namespace Vornak::Scenes
