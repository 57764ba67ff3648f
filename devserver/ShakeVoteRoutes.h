#pragma once
// A vote on a vote shake: the player comes from the token, the body's
// DashboardId must be theirs, the option must be one the question offers and
// each player votes once, before the close. The vote is kept in the player's
// copy of the shake and counted for the shake's ranking.
#include <httplib.h>

#include "backend/entities/ShakePackage.h"
#include "devserver/Routes.h"

namespace devserver {

Reply VoteShakeSuccess(const E::Packages::ShakePackage& package, Account& account, State& s,
                       E::Entries::ShakeEntry& shake);

// A vote shake of the player's dashboard that has closed without a ranking
// gets one: a row per option, in the question's order, with the votes cast.
void CarryVoteRankings(const State& s, Account& account);

}  // namespace devserver
