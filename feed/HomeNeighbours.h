#pragma once
// What the home screen asks of the features above the feed: the scene fills
// it. A call left empty is skipped with a log line. Main thread only.
#include <functional>
#include <memory>

#include "backend/entities/EnergyReceiptItem.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace Vornak {

struct HomeNeighbours {
    // The menu bars come in with the home and go when it is left.
    std::function<void()> showMenuBars, hideMenuBars;
    // Reloads the home's league strip.
    std::function<void()> updateLeagueInfo;
    // Fills the notification centre from the notifications the game manager
    // holds, when it holds any, as a routine run on `host`.
    std::function<void(engine::Component& host)> setupNotifications;
    // Fills one ticket statement row, made from the row template, with its item.
    std::function<void(engine::Node& row, std::shared_ptr<Entities::EnergyReceiptItem> item)>
        setupEnergyItem;
    // Asks for the player's currencies again.
    std::function<void()> setPlayerResources;
    // The guide suggests leagues to a player whose home is empty.
    std::function<void()> suggestLeagues;
};

}  // namespace Vornak
