/*
 * Creates the game manager and the views it shows over the screens: shake balloons, update prompt,
 * loading bar, energy header, offline banner and shake popups. The manager comes first, because
 * the builders connect buttons to it and store references in its fields. Most views are left
 * inactive, while the two header pieces stay active with zero alpha. Balloons and banners share
 * one canvas; the popups have a higher one that is switched on and off as a whole.
 */
#include "scenes/GameObjects.h"

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/render/LogViewer.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "rewards/PlayerResourcesManager.h"
#include "scenes/kit/Kit.h"
#include "shell/game/GameManager.h"
#include "shell/ui/TranslationLoader.h"

namespace Vornak::Scenes {

namespace {

using engine::Node;
using engine::Ref;
using namespace engine::ui;

// Over the screens, under the status overlay and the general popup.
constexpr int kBalloonSortOrder = 50;
// Higher than the balloons' 50, so an open popup covers them.
constexpr int kShakePopupSortOrder = 60;
constexpr float kBalloonWidth = 560, kBalloonHeight = 140;
constexpr float kLightningWidth = 360, kLightningHeight = 96;
constexpr float kLoadingBarHeight = 8, kLoadingBarTint = 0.75f;
constexpr float kOfflineBannerHeight = 96;
constexpr float kEnergyBarWidth = 240, kEnergyBarHeight = 24;

// Object and rect are the same node, held once for showing and once for moving; button is the tap
// surface inside the card.
struct BalloonRefs {
    Ref<Node> object, rect, button;
};

// A balloon hangs from the top of the screen, put away until it is offered.
BalloonRefs BuildBalloon(const Kit& kit, Node& canvas, const std::string& name,
                         std::string_view icon, void (GameManager::*hide)(bool),
                         GameManager& manager) {
    Node& balloon = canvas.AddChild(name);
    Rect& rect = RectOf(balloon);
    rect.SetAnchor({0.5f, 1});
    rect.anchorOffset = {0, GameManager::kBalloonHiddenY};
    rect.extraSize = {kBalloonWidth, kBalloonHeight};
    Node& card = kit.Card(balloon, "Card", kBalloonWidth, kBalloonHeight);
    Node& open = Kit::Stretched(card, "Button");
    // No listener is added here; the node is returned so that the manager holds the button itself.
    open.AddComponent<Button>();
    kit.Icon(Kit::Centred(open, "Icon", Look::kIcon, Look::kIcon), icon, Look::kIcon, Ink::Accent);

    Node& closeNode = Kit::Centred(card, "Close", Look::kIcon, Look::kIcon);
    // Measured from the card's centre, this puts the middle of the close icon one icon width in
    // from the right edge. With an icon of 64 it would be 280 - 64 = 216, leaving 32 between icon
    // and edge. Being made after the stretched button, it lies on top and gets its own taps.
    RectOf(closeNode).anchorOffset = {kBalloonWidth / 2 - Look::kIcon, 0};
    kit.Icon(closeNode, "close", Look::kIconSmall, Ink::Secondary);
    // The method to call is passed in, so the same builder serves both balloons, each closing
    // through its own hide method with true as the argument.
    closeNode.AddComponent<Button>().onClick.AddSceneListener(
        [self = Ref<GameManager>(manager), hide] {
            if (self) (self.Get()->*hide)(true);
        });
    balloon.SetActive(false);
    return {Ref<Node>(balloon), Ref<Node>(balloon), Ref<Node>(open)};
}

// The canvas argument has to be a child of the popup layer and not the layer itself, because the
// scrim's tap switches off that node's parent. AddGameManager passes the area, whose parent is the
// popup canvas.
Ref<Node> BuildShakePopup(const Kit& kit, Node& canvas, const std::string& name,
                          std::string_view icon) {
    Node& popup = Kit::Stretched(canvas, name);
    // A tap beside the panel puts the popup and its layer away again.
    kit.Scrim(popup, "Fade")
        .GetNode()
        .AddComponent<Button>()
        .onClick.AddSceneListener([popupRef = Ref<Node>(popup), canvasRef = Ref<Node>(canvas)] {
            if (popupRef) popupRef->SetActive(false);
            if (canvasRef && canvasRef->Parent()) canvasRef->Parent()->SetActive(false);
        });
    Node& panel = kit.PopupPanel(popup, "Panel", Look::kPopupMaxWidth, 680);
    kit.Icon(Kit::Centred(panel, "Icon", Look::kIcon, Look::kIcon), icon, Look::kIcon, Ink::Accent);
    popup.SetActive(false);
    return Ref<Node>(popup);
}

// Turns the engine's log viewer on while its object is shown.
class LogViewerSwitch final : public engine::Component {
protected:
    // The viewer's visibility is set through static calls, so it follows this component's enabled
    // state and needs no reference to a viewer.
    void OnEnabled() override { engine::render::LogViewer::SetVisible(true); }
    void OnDisabled() override { engine::render::LogViewer::SetVisible(false); }
};

// The update-home prompt (a balloon like the shake balloons, whose tap
// rebuilds the feed), the thin new-events bar under the header and the log
// viewer's object; all hidden until the game manager shows them.
void BuildHomeViews(const Kit& kit, Node& area, GameManager& manager) {
    Node& prompt = area.AddChild("UpdateHomeButton");
    Rect& rect = RectOf(prompt);
    rect.SetAnchor({0.5f, 1});
    // Starts at the manager's hidden position as well as inactive, so it has to be both activated
    // and moved to come into view.
    rect.anchorOffset = {GameManager::kUpdateHomeHiddenX, GameManager::kUpdateHomeHiddenY};
    rect.extraSize = {kBalloonWidth, kBalloonHeight};
    // The whole card takes the tap.
    Node& card = kit.Card(prompt, "Card", kBalloonWidth, kBalloonHeight);
    card.AddComponent<Button>().onClick.AddSceneListener([self = Ref<GameManager>(manager)] {
        if (self) self->ClearAndUpdateHome();
    });
    kit.Icon(Kit::Centred(card, "Icon", Look::kIcon, Look::kIcon), "refresh", Look::kIcon,
             Ink::Accent);
    prompt.SetActive(false);
    manager.updateHomeButton = Ref<Node>(prompt);
    manager.updateHomeButtonRect = Ref<Node>(prompt);

    // Lies directly under the header. It grows from the left or right by its fill amount and
    // starts at zero, so activating it alone shows nothing.
    Node& bar = Kit::Band(area, "NewEventsLoading", Look::kHeaderHeight, kLoadingBarHeight);
    Image& fill = kit.Fill(bar, Ink::Accent);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.SetFill(0);
    fill.hitTestable = false;
    bar.SetActive(false);
    manager.newEventsLoadingImage = Ref<Image>(fill);
    // Below full strength, so that its blinks lift it towards the theme's colour.
    manager.blueLoadingColor = {kLoadingBarTint, kLoadingBarTint, kLoadingBarTint, 1};

    Node& viewer = area.AddChild("LogViewer");
    viewer.AddComponent<LogViewerSwitch>();
    viewer.SetActive(false);
    manager.logViewer = Ref<Node>(viewer);
}

// An icon of the icon font at the left edge of its parent, `x` in from it.
Node& LeftIcon(const Kit& kit, Node& parent, const std::string& name, std::string_view icon,
               float x, Ink ink) {
    Node& node = parent.AddChild(name);
    Rect& rect = RectOf(node);
    rect.SetAnchor({0, 0.5f});
    rect.pivot = {0, 0.5f};
    rect.anchorOffset = {x, 0};
    rect.extraSize = {Look::kIcon, Look::kIcon};
    kit.Icon(node, icon, Look::kIcon, ink);
    return node;
}

// The banner over the bottom of every screen while the device is offline.
Ref<Node> BuildOfflineBanner(const Kit& kit, Node& area) {
    // The band starts at the top of the bottom bar and reaches 96 further up, so the bar stays
    // uncovered.
    Node& banner =
        Kit::BottomBand(area, "OfflineTicker", Look::kBottomBarHeight, kOfflineBannerHeight);
    kit.Fill(banner, Ink::Error);
    LeftIcon(kit, banner, "Icon", "cloud_off", Look::kMargin, Ink::OnAccent);
    Node& label = Kit::Stretched(banner, "Text");
    kit.Write(label, TextRole::Label, "OFFLINE", Ink::OnAccent);
    label.AddComponent<TranslationLoader>().translationKey = "YouAreOfflineHeader";
    banner.SetActive(false);
    return Ref<Node>(banner);
}

// The header's energy: its icon, "{energy}/{maximum}" and the bar, with the
// no-connection icon beside them.
void BuildEnergyHeader(const Kit& kit, Node& area, GameManager& manager) {
    // The home header takes these; until it exists they are laid out here but not drawn.
    Node& header = Kit::Band(area, "EnergyHeader", Look::kGap + kLightningHeight + Look::kGap,
                             Look::kIcon, Look::kMargin);
    // Zero alpha hides the header without deactivating it, so the resources component added to it
    // below sits on an active node. Input is turned off because an invisible group could otherwise
    // still take touches.
    Group& hidden = header.AddComponent<Group>();
    hidden.alpha = 0;
    hidden.SetTakesInput(false);

    Node& icon = LeftIcon(kit, header, "EnergyIcon", "bolt", 0, Ink::Accent);
    Node& text = header.AddChild("EnergyText");
    Rect& textRect = RectOf(text);
    textRect.SetAnchor({0, 0.5f});
    textRect.pivot = {0, 0.5f};
    textRect.anchorOffset = {Look::kIcon + Look::kGapSmall, 0};
    textRect.extraSize = {160, Look::kIcon};
    kit.Write(text, TextRole::Label, "", Ink::Primary, Align::Left);

    Node& bar = header.AddChild("EnergyBar");
    Rect& barRect = RectOf(bar);
    barRect.SetAnchor({0, 0.5f});
    barRect.pivot = {0, 0.5f};
    // Adds up what lies to the left: icon, gap, the text's 160, gap. With an icon of 48 and a gap
    // of 8 the text would start at 56 and the bar at 224. The 160 must match the text's width
    // above.
    barRect.anchorOffset = {Look::kIcon + Look::kGapSmall + 160 + Look::kGapSmall, 0};
    barRect.extraSize = {kEnergyBarWidth, kEnergyBarHeight};
    // The track is filled first and the energy drawn over it as its child, both with a radius of
    // 12 on a height of 24.
    kit.Fill(bar, Ink::Disabled, kEnergyBarHeight / 2);
    Node& fillNode = Kit::Stretched(bar, "Fill");
    Image& fill = kit.Fill(fillNode, Ink::Accent, kEnergyBarHeight / 2);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.SetFill(0);

    Node& offline = header.AddChild("NoConnectionIcon");
    Rect& offlineRect = RectOf(offline);
    offlineRect.SetAnchor({1, 0.5f});
    offlineRect.pivot = {1, 0.5f};
    offlineRect.extraSize = {Look::kIcon, Look::kIcon};
    kit.Icon(offline, "wifi_off", Look::kIcon, Ink::Error);
    offline.SetActive(false);

    auto& resources = header.AddComponent<PlayerResourcesManager>();
    resources.energyText = Ref<Node>(text);
    resources.energyBarFill = Ref<Node>(fillNode);
    // Looked up at each call and not stored, so settings that arrive later are picked up. Without
    // a manager or settings the answer is 0, which callers must not divide by.
    resources.maxEnergy = [] {
        auto* game = GameManager::Instance();
        return game && game->Settings ? game->Settings->MaxEnergy : 0.0;
    };
    // Starts the manager's currency routine and returns without waiting for its result; without a
    // manager it does nothing.
    resources.fetchCurrencies = [] {
        if (auto* game = GameManager::Instance())
            game->StartRoutine("SetDashboardCurrencies", game->SetDashboardCurrencies());
    };
    manager.playerResourcesManager = Ref<PlayerResourcesManager>(resources);
    manager.energyIcon = Ref<Node>(icon);
    manager.noConnectionIcon = Ref<Node>(offline);
}

}  // namespace

GameManager& AddGameManager(engine::Scene& scene) {
    Kit kit = Kit::Of(scene);
    Node& node = scene.Add("GameManager");
    GameManager& manager = node.AddComponent<GameManager>();

    // The area inside this canvas holds the views in drawing order, so the offline banner, added
    // last, lies over the others.
    Node& canvas = Kit::Canvas(scene, "ShakeBalloons", kBalloonSortOrder);
    Node& area = Kit::Stretched(canvas, "Area");
    BalloonRefs vote = BuildBalloon(kit, area, "VoteShakeBalloon", "bolt",
                                    &GameManager::HideVoteShakeTicker, manager);
    BalloonRefs time = BuildBalloon(kit, area, "TimeShakeBalloon", "schedule",
                                    &GameManager::HideTimeShakeTicker, manager);
    manager.voteShakeAvailableButton = vote.object;
    manager.voteShakeAvailableRect = vote.rect;
    manager.voteShakeButton = vote.button;
    manager.timeShakeAvailableButton = time.object;
    manager.timeShakeAvailableRect = time.rect;
    manager.timeShakeButton = time.button;
    // Needs the area and the manager; it stores its own references, unlike the balloons, whose
    // references are returned and assigned above.
    BuildHomeViews(kit, area, manager);

    // The home header takes the lightning shake's label and picture; until it
    // exists they are laid out here but not drawn.
    Node& lightning =
        Kit::Band(area, "LightningShake", Look::kGap, kLightningHeight, Look::kMargin);
    // Hidden by alpha like the energy header, so the label and the picture remain active and can
    // be filled.
    Group& hidden = lightning.AddComponent<Group>();
    hidden.alpha = 0;
    hidden.SetTakesInput(false);
    PictureParts gift = kit.Picture(lightning, "GiftIcon", kLightningHeight, "");
    RectOf(*gift.node).SetAnchor({0, 0.5f});
    // Half of 96 from the left edge: with its pivot in the middle the picture covers 0 to 96, and
    // the label beside it starts one small gap after that.
    RectOf(*gift.node).anchorOffset = {kLightningHeight / 2, 0};
    Node& label = Kit::Inset(lightning, "ServerText", 0);
    RectOf(label).SetOffsetMin({kLightningHeight + Look::kGapSmall, 0});
    kit.Write(label, TextRole::Label, "", Ink::Primary, Align::Left);
    manager.serverText = Ref<Node>(label);
    manager.giftIcon = Ref<Node>(*gift.node);
    BuildEnergyHeader(kit, area, manager);
    manager.offlineTicker = BuildOfflineBanner(kit, area);

    Node& popups = Kit::Canvas(scene, "ShakePopupCanvas", kShakePopupSortOrder);
    Node& popupArea = Kit::Stretched(popups, "Area");
    manager.voteShakePopup = BuildShakePopup(kit, popupArea, "VoteShakePopup", "bolt");
    manager.timeShakePopup = BuildShakePopup(kit, popupArea, "TimeShakePopup", "schedule");
    // The layer and each popup are switched off separately, so showing a popup takes two steps:
    // activating this canvas and the popup itself.
    popups.SetActive(false);
    manager.popupCanvas = Ref<Node>(popups);
    return manager;
}

}  // namespace Vornak::Scenes
