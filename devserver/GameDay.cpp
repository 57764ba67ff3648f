/*
 * Puts the chosen favourite day into a player's dashboard and supplies the matching last result,
 * both steered by the state's favoriteDay and read from the fixture at each call.
 */
#include "devserver/GameDay.h"

#include "devserver/World.h"

namespace devserver {

VORNAK_JSON_DEFINE(GameDayFixture);

namespace {

constexpr const char* kFixture = "game-day.json";

}  // namespace

void ApplyFavoriteDay(const State& s, Account& account) {
    if (s.favoriteDay == FavoriteDay::AsFixtures || !account.dashboard) return;
    auto fixture = s.fixtures->Read<GameDayFixture>(kFixture);
    E::Dashboard& dashboard = *account.dashboard;
    if (!dashboard.Player) dashboard.Player = std::make_shared<E::Player>();
    dashboard.Player->FavoriteCompetitor = fixture.Favorite;
    if (!dashboard.Entries) dashboard.Entries.emplace();
    auto& entries = *dashboard.Entries;
    const auto eventId = fixture.Event ? fixture.Event->_id : E::Text();
    // Removed for every day but AsFixtures, so repeated calls do not double the event, and a
    // change from GameDay to Victory takes it away.
    std::erase_if(entries, [&](const auto& e) { return e && e->_id == eventId; });
    if (s.favoriteDay == FavoriteDay::GameDay && fixture.Event) entries.push_back(fixture.Event);
}

E::Ptr<E::Datas::FavoriteCompetitorLastResult> FavoriteLastResult(const State& s) {
    if (s.favoriteDay != FavoriteDay::Victory && s.favoriteDay != FavoriteDay::Defeat)
        return nullptr;
    auto result = s.fixtures->Read<GameDayFixture>(kFixture).LastResult;
    // This changes a freshly read record; the fixture's text stays, and Victory passes its result
    // on as written.
    if (result && s.favoriteDay == FavoriteDay::Defeat) result->Result = "defeat";
    return result;
}

}  // namespace devserver
