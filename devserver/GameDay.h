#pragma once
// The favourite competitor's day as the tests choose it: the favourite, an
// event of it within hours of the test clock's start (begun by the wall
// clock), and its last result, all from "game-day.json".
#include "backend/entities/Dashboard.h"
#include "backend/entities/Entry.h"
#include "devserver/DevServer.h"

namespace devserver {

struct GameDayFixture {
    Vornak::Entities::Ptr<Vornak::Entities::Competitor> Favorite;
    Vornak::Entities::Ptr<Vornak::Entities::Entries::EventEntry> Event;
    Vornak::Entities::Ptr<Vornak::Entities::Datas::FavoriteCompetitorLastResult> LastResult;
};
VORNAK_JSON(GameDayFixture, void, Favorite, Event, LastResult);

struct State;
struct Account;

// The player's favourite and the game-day event as `day` has them;
// AsFixtures leaves the dashboard alone.
void ApplyFavoriteDay(const State& s, Account& account);
// The last result a dashboard reply carries; null unless a victory or a defeat.
Vornak::Entities::Ptr<Vornak::Entities::Datas::FavoriteCompetitorLastResult> FavoriteLastResult(
    const State& s);

}  // namespace devserver
