/*
 * Connects the home screen to the parts of the app around it and builds the views of two of them.
 * The home calls plain functions, and each function finds its owner at the moment of the call, not
 * when it is filled in. The home can therefore be built before the league strip, the notification
 * centre or the header's currencies exist.
 */
#include "scenes/HomeNeighbours.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/ui/Rect.h"
#include "leagues/HomeLeagueController.h"
#include "rewards/EnergyItemController.h"
#include "rewards/NotificationPopup.h"
#include "rewards/PlayerResourcesManager.h"
#include "scenes/kit/Kit.h"
#include "shell/core/Faces.h"
#include "shell/game/GameManager.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

void FillHomeNeighbours(HomeNeighbours& neighbours) {
    neighbours.updateLeagueInfo = [] {
        if (auto* strip = HomeLeagueController::Instance())
            strip->UpdateLeagueInfo();
        else
            engine::Log::Warning("No home league strip in the scene: its leagues were not loaded");
    };
    neighbours.setupNotifications = [](engine::Component& host) {
        auto* game = GameManager::Instance();
        // Tested before the centre is looked up, so having nothing to show ends quietly, without
        // the warning about a missing centre.
        if (!game || game->playerNotifications.empty()) return;
        auto* centre = NotificationPopup::Instance();
        if (!centre) {
            engine::Log::Warning("No notification centre in the scene: it was not filled");
            return;
        }
        // The routine is started on the component passed in, not on the centre, although the
        // centre supplies its steps.
        host.StartRoutine("SetupNotificationsNew",
                          centre->SetupNotificationsNew(game->playerNotifications));
    };
    // The row comes from a template, so a missing controller means the wrong template was set;
    // hence an error where the absent owners only warn.
    neighbours.setupEnergyItem = [](Node& row, std::shared_ptr<Entities::EnergyReceiptItem> item) {
        if (auto* controller = row.GetComponent<EnergyItemController>())
            controller->OnInit(std::move(item));
        else
            engine::Log::Error("A ticket statement row has no EnergyItemController");
    };
    neighbours.setPlayerResources = [] {
        if (auto* resources = PlayerResourcesManager::Instance())
            resources->SetPlayerResources();
        else
            engine::Log::Warning("No header resources in the scene: the currencies were not asked");
    };
    neighbours.suggestLeagues = [] { Faces::Guide().SuggestLeagues(); };
}

Node& AddHomeLeagueStrip(Node& parent) {
    Kit kit = Kit::Of(parent);
    Node& strip = Kit::Band(parent, "HomeLeagueStrip", 0, kHomeLeagueStripHeight, Look::kMargin);
    Node& icon = strip.AddChild("Icon");
    ui::Rect& iconRect = ui::RectOf(icon);
    iconRect.SetAnchor({0, 0.5f});
    iconRect.pivot = {0, 0.5f};
    iconRect.extraSize = {Look::kIcon, Look::kIcon};
    kit.Icon(icon, "groups", Look::kIcon, Ink::Accent);

    Node& count = strip.AddChild("Count");
    ui::Rect& countRect = ui::RectOf(count);
    countRect.SetAnchors({0, 0}, {1, 1});
    countRect.pivot = {0, 0.5f};
    // The count fills what the icon leaves. With the pivot on the left, the same shift moves the
    // left edge in and shortens the width, so the right edge stays on the strip's: a shift of 80
    // in a strip 900 wide gives 80 to 900.
    countRect.anchorOffset = {Look::kIcon + Look::kGap, 0};
    countRect.extraSize = {-(Look::kIcon + Look::kGap), 0};
    auto& controller = strip.AddComponent<HomeLeagueController>();
    controller.leagueCountText =
        Ref(kit.Write(count, TextRole::Headline, "", Ink::Primary, ui::Align::Left));
    return strip;
}

void AddNotificationCentre(engine::Scene& scene) {
    scene.Add("NotificationPopup").AddComponent<NotificationPopup>();
}

}  // namespace Vornak::Scenes
