#include "scenes/AuthFlowScreens.h"

#include "accounts/AuthenticationFlowManager.h"
#include "accounts/LoadingHandler.h"
#include "accounts/NoInternetController.h"
#include "engine/ui/Rect.h"
#include "scenes/kit/Kit.h"
#include "shell/services/LanguageManager.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;

namespace {

constexpr const char* kCanvasName = "AuthFlowCanvas";
constexpr const char* kWindowsName = "AuthWindows";

void AddNoInternetWindow(const Kit& kit, Node& windows) {
    Node& screen = windows.AddChild("NoInternet");
    screen.AddComponent<Authentication::Controllers::NoInternetController>();
    auto& renderer = screen.AddComponent<NoInternetRenderer>();
    renderer._noInternet = &kit.Screen(screen);

    ui::RectOf(kit.Mark(screen, "Mark", 220)).anchorOffset = {0, 400};
    Node& card = kit.Card(screen, "Card", 984, 380);
    ui::RectOf(card).anchorOffset = {0, -190};
    kit.Icon(Kit::Band(card, "Icon", 40, 80), "wifi_off", Look::kIcon, Ink::Accent);
    kit.Write(Kit::Band(card, "Header", 132, 60, Look::kCardPadding), TextRole::Headline,
              LanguageManager::GetLocalTranslation("NoConnectionHeader"));
    kit.Write(Kit::Band(card, "Message", 212, 136, Look::kCardPadding), TextRole::Body,
              LanguageManager::GetLocalTranslation("NoConnectionBody"), Ink::Secondary,
              ui::Align::Top);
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
    backgroundGroup.SetTakesInput(false);
    manager.DefaultBackground = &backgroundGroup;

    Node& windows = Kit::Stretched(canvas, kWindowsName);
    auto& content = windows.AddComponent<ui::Group>();
    manager.ContentCanvas = &content;
    AddNoInternetWindow(kit, windows);

    // Over the windows.
    Node& panel = Kit::Stretched(canvas, "AuthLoading");
    auto& panelGroup = panel.AddComponent<ui::Group>();
    panelGroup.alpha = 0;
    panelGroup.SetTakesInput(false);
    auto& handler = panel.AddComponent<LoadingHandler>();
    handler.LoadingCanvas = &panelGroup;
    ui::RectOf(kit.Spinner(panel, "Spinner", 96)).anchorOffset = {0, -160};
    handler.LoadingText = &kit.Write(Kit::Centred(panel, "Message", 960, 60, -280), TextRole::Body,
                                     "", Ink::Secondary);
    manager.LoadingHandler = &handler;
    return windows;
}

Node* AuthWindows(Node& screens) {
    Node* canvas = screens.FindChild(kCanvasName);
    return canvas ? canvas->FindChild(kWindowsName) : nullptr;
}

}  // namespace Vornak::Scenes
