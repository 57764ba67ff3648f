#include "scenes/StartupScreens.h"

#include "accounts/LoadingHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/LanguageManager.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/OfflineRoute.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;

namespace {

constexpr ui::Color kBackground{0.07f, 0.11f, 0.24f, 1};
constexpr ui::Color kAccent{0.99f, 0.76f, 0.18f, 1};
constexpr ui::Color kMuted{0.78f, 0.82f, 0.9f, 1};

ui::Group& screenGroup(engine::Node& node) {
    ui::RectOf(node).Stretch();
    node.AddComponent<ui::Image>().color = kBackground;
    auto& group = node.AddComponent<ui::Group>();
    group.alpha = 0;
    group.SetTakesInput(false);
    return group;
}

ui::Text& label(engine::Node& parent, const char* name, std::string text, float y, float size,
                ui::Color color, bool bold) {
    engine::Node& node = parent.AddChild(name);
    auto& rect = ui::RectOf(node);
    rect.SetAnchor({0.5f, 0.5f});
    rect.extraSize = {960, size * 2.4f};
    rect.anchorOffset = {0, y};
    auto& t = node.AddComponent<ui::Text>();
    t.SetText(std::move(text));
    t.fontSize = size;
    t.color = color;
    t.alignment = ui::Align::Center;
    t.fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
    t.hitTestable = false;
    return t;
}

}  // namespace

void AddStartupScreens(engine::Node& screens) {
    auto& loading = screens.AddChild("LoadingRouter");
    auto& router = loading.AddComponent<LoadingRouter>();
    auto& handlerNode = loading.AddChild("LoadingHandler");
    auto& handler = handlerNode.AddComponent<LoadingHandler>();
    router.LoadingHandler = &handler;
    auto& offlineNode = screens.AddChild("OfflineRoute");
    auto& offline = offlineNode.AddComponent<OfflineRoute>();

    // The screens' look, on a canvas of their own under the popups and the overlay.
    engine::Node& canvasNode = screens.AddChild("StartupCanvas");
    canvasNode.AddComponent<ui::Canvas>().sortOrder = 10;

    engine::Node& loadingScreen = canvasNode.AddChild("Loading");
    router.Loading = &screenGroup(loadingScreen);
    label(loadingScreen, "Title", "VORNAK", 160, 120, kAccent, true);
    engine::Node& panel = loadingScreen.AddChild("Panel");
    ui::RectOf(panel).Stretch();
    auto& panelGroup = panel.AddComponent<ui::Group>();
    panelGroup.alpha = 0;
    panelGroup.SetTakesInput(false);
    handler.LoadingCanvas = &panelGroup;
    handler.LoadingText = &label(panel, "Message", "", -120, 52, ui::Color::White(), false);

    engine::Node& offlineScreen = canvasNode.AddChild("Offline");
    offline._offlineCanvas = &screenGroup(offlineScreen);
    label(offlineScreen, "Title", "VORNAK", 160, 120, kAccent, true);
    label(offlineScreen, "Header", LanguageManager::GetLocalTranslation("NoConnectionHeader"), -80,
          64, ui::Color::White(), true);
    auto& body =
        label(offlineScreen, "Message", LanguageManager::GetLocalTranslation("NoConnectionBody"),
              -220, 44, kMuted, false);
    ui::RectOf(body.GetNode()).extraSize = {860, 200};
}

void AddStartupServices(engine::Scene& scene) {
    scene.Add("ErrorLogger").AddComponent<ErrorLogger>();
}

}  // namespace Vornak::Scenes
