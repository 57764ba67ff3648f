#pragma once
// The dashboard, the back end's snapshot of one user's world, and the replies
// that bring it, its balances and its settings.
#include <string>

#include "backend/entities/Entry.h"
#include "backend/entities/LocalizationData.h"
#include "backend/entities/Player.h"

namespace Vornak::Entities {

struct DashboardConfig {
    int GameUpdateTime = 0;  // seconds between dashboard checks
};
VORNAK_JSON(DashboardConfig, void, GameUpdateTime);

struct Dashboard : MongoDB::Shared {
    // _id: the user's id in requests, "dashboardId" and the picture path.
    List<Ptr<Abstraction::Entry>> Entries;
    Map<Map<Text>> Localizations;  // not read
    Ptr<Entities::Player> Player;
    int Version = 0;
    List<Text> TournamentsAllowedForCheckingIds;
    Text DeviceModel;
    Ptr<DashboardConfig> DashboardConfigs;
    int UserRights = 0;  // -1 marks an administrator
};
VORNAK_JSON(Dashboard, MongoDB::Shared, Entries, Localizations, Player, Version,
            TournamentsAllowedForCheckingIds, DeviceModel, DashboardConfigs, UserRights);

// The one way to write the copy of a dashboard kept in the preferences
// ("serializedDashboard"): the default settings, with Player.Password
// written as "" while the record keeps its own. Every caller that stores a
// dashboard uses it; nothing writes that key from Json::Write directly.
std::string SerializeDashboardForStorage(const Dashboard& dashboard);

// The reply of the balances request.
struct Currencies {
    int Coupons = 0;
    double Energy = 0;
    int Hints = 0;
};
VORNAK_JSON(Currencies, void, Coupons, Energy, Hints);

// An element of the game-configuration reply.
struct GameConfigurations {
    double MaxEnergy = 0;
    double CostEnergyToEditGuess = 0;
    double MinEnergy = 0;
    Ptr<DashboardConfig> DashboardConfigs;
};
VORNAK_JSON(GameConfigurations, void, MaxEnergy, CostEnergyToEditGuess, MinEnergy,
            DashboardConfigs);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Datas {

struct FavoriteCompetitorLastResult {
    Text Result;  // "victory" exactly when the favourite won its last event
    Ptr<Competitor> Opponent;
};
VORNAK_JSON(FavoriteCompetitorLastResult, void, Result, Opponent);

// The reply of the dashboard check; each part is null when unchanged.
struct DashboardAndLocalizationData {
    Ptr<Datas::LocalizationData> LocalizationData;
    Ptr<Entities::Dashboard> Dashboard;
    Ptr<Entries::ShakeEntry> NextLightningShake;  // its object carries EntryType 4
    Ptr<Datas::FavoriteCompetitorLastResult> FavoriteCompetitorLastResult;
};
VORNAK_JSON(DashboardAndLocalizationData, void, LocalizationData, Dashboard, NextLightningShake,
            FavoriteCompetitorLastResult);

}  // namespace Vornak::Entities::Datas
