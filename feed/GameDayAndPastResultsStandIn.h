#pragma once
// Stand-in for the home's game-day block until it is built: the home's call
// reaches it and it keeps nothing.
#include <memory>

#include "backend/entities/Dashboard.h"

namespace Vornak {

struct GameDayAndPastResultsStandIn {
    static void GameDayUpdate(
        const std::shared_ptr<Entities::Dashboard>& /*dashboard*/,
        const std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>& /*favorite*/) {}
};

}  // namespace Vornak
