#pragma once
// Tournaments, the tournaments of a league and the ones a user follows.
#include "backend/entities/Competitor.h"
#include "backend/entities/Enums.h"

namespace Vornak::Entities {

struct Tournament : MongoDB::Shared {
    PrefixedKey<KeyPrefixes::TournamentName> NameKey;
    Text IconUrl;
    Ptr<Entities::Sport> Sport;
    bool IsFollowing = false;
};
VORNAK_JSON(Tournament, MongoDB::Shared, NameKey, IconUrl, Sport, IsFollowing);

// A tournament inside a league.
struct TournamentLeague : MongoDB::Shared {
    PrefixedKey<KeyPrefixes::TournamentName> NameKey;
    Text IconUrl;
};
VORNAK_JSON(TournamentLeague, MongoDB::Shared, NameKey, IconUrl);

// A competitor of a followed tournament, with the user's support.
struct UserCompetitorTournament : MongoDB::Shared {
    Text Name;
    Text IconUrl;
    Enums::SupportStatus Status = Enums::SupportStatus::Neutral;
};
VORNAK_JSON(UserCompetitorTournament, MongoDB::Shared, Name, IconUrl, Status);

// A tournament the user follows.
struct UserTournament : MongoDB::Shared {
    Text DashboardId;
    Text TournamentId;
    Text NameKey;  // a term, kept as sent
    Text IconUrl;
    Enums::InterestLevel InterestLevel = Enums::InterestLevel::Empty;
    List<Ptr<UserCompetitorTournament>> Competitors;
};
VORNAK_JSON(UserTournament, MongoDB::Shared, DashboardId, TournamentId, NameKey, IconUrl,
            InterestLevel, Competitors);

}  // namespace Vornak::Entities
