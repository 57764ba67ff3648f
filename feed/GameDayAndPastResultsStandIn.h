#pragma once
// Stand-in for the home's game-day block and past results until they are
// built: the home's calls reach it and it keeps nothing.
#include <memory>

#include "backend/entities/Dashboard.h"

namespace Vornak {

struct GameDayAndPastResultsStandIn {
    static void GameDayUpdate(
        const std::shared_ptr<Entities::Dashboard>& /*dashboard*/,
        const std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>& /*favorite*/) {}
    static void GetPastEntriesAndSetup() {}
};

}  // namespace Vornak
